#!/usr/bin/python3
"""What a screen reader meets on the accessibility bus (AT-SPI), with the real program.

accessibility-walk.py VELTOX: starts VELTOX in script mode on the X server of $DISPLAY, shows
each window the script mode knows in turn and walks its tree on the bus. It fails on a control
a user can reach that has no name, on two controls of one window with the same name, and on a
key read by a name without a Russian letter (its sign or abbreviation, "sqr", "1/x"); it prints
the controls of each window. Then it checks that "=" makes the input field announce its new
text, and that the sheet list's lines are read one by one, as the list shows them.

Run it on a session bus whose accessibility bus is up (on-accessibility-bus.sh does that).
"""

import os
import queue
import re
import subprocess
import sys
import tempfile
import threading
import time

import pyatspi
from gi.repository import GLib

# A script command that lets the program's event loop run, and so answer the bus, between the
# walk's own commands (the script mode reads its input between commands only).
IDLE = "wait 0\n"
IDLE_PERIOD = 0.003
TIMEOUT = 20.0

# Roles a user reaches with the keyboard or the mouse; the parts of a composite control (a
# combo box's list and field, a spin box's field) are read through the control itself.
INTERACTIVE = {
    pyatspi.ROLE_PUSH_BUTTON,
    pyatspi.ROLE_TOGGLE_BUTTON,
    pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_COMBO_BOX,
    pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_PASSWORD_TEXT,
    pyatspi.ROLE_LIST,
    pyatspi.ROLE_LIST_BOX,
    pyatspi.ROLE_TABLE,
    pyatspi.ROLE_TREE,
    pyatspi.ROLE_TREE_TABLE,
    pyatspi.ROLE_PAGE_TAB,
    pyatspi.ROLE_MENU,
    pyatspi.ROLE_MENU_ITEM,
    pyatspi.ROLE_CHECK_MENU_ITEM,
    pyatspi.ROLE_RADIO_MENU_ITEM,
}
COMPOSITE = {pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON}
KEYS = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON}
LISTS = {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE}
# An editable text is a field; a read-only one (a label offering its text) is not a control.
TEXTS = {pyatspi.ROLE_TEXT, pyatspi.ROLE_PARAGRAPH}

VK_RETURN = 13
VK_ADD = 107
VK_MULTIPLY = 106


class Program:
    """The program in script mode: commands in, printed lines out, idle commands in between."""

    def __init__(self, veltox, data_dir):
        env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
        env.pop("QT_SCALE_FACTOR", None)
        self.process = subprocess.Popen(
            [veltox, "--script", "-", "--data-dir", data_dir],
            stdin=subprocess.PIPE,
            stdout=subprocess.PIPE,
            env=env,
            text=True,
            encoding="utf-8",
            bufsize=1,
        )
        self.commands = queue.Queue()
        self.lines = queue.Queue()
        threading.Thread(target=self._feed, daemon=True).start()
        threading.Thread(target=self._read, daemon=True).start()

    def _feed(self):
        try:
            while self.process.poll() is None:
                try:
                    line = self.commands.get(timeout=IDLE_PERIOD)
                except queue.Empty:
                    line = IDLE
                self.process.stdin.write(line)
                self.process.stdin.flush()
        except (BrokenPipeError, ValueError):
            pass

    def _read(self):
        for line in self.process.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def send(self, command):
        self.commands.put(command + "\n")

    def ask(self, command, prefix):
        """Sends command and returns the first printed line that starts with prefix."""
        self.send(command)
        deadline = time.monotonic() + TIMEOUT
        while True:
            try:
                line = self.lines.get(timeout=max(0.0, deadline - time.monotonic()))
            except queue.Empty:
                raise Failure(f"no answer to '{command}'")
            if line is None:
                raise Failure(f"the program ended before it answered '{command}'")
            if line.startswith("!"):
                raise Failure(f"'{command}': {line}")
            if line.startswith(prefix):
                return line[len(prefix):]

    def stop(self):
        try:
            self.process.stdin.close()
        except (BrokenPipeError, ValueError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()


class Failure(Exception):
    pass


def until(what, probe, timeout=TIMEOUT):
    """probe() once it gives something, or a Failure saying what did not come."""
    deadline = time.monotonic() + timeout
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() > deadline:
            raise Failure(f"{what} did not come")
        time.sleep(0.05)


def application_of(pid):
    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except GLib.GError:
                continue
        return None

    return until("the program on the accessibility bus", probe)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def window_titled(app, title):
    def probe():
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is not None and window.name == title and showing(window):
                return window
        return None

    return until(f"the window '{title}'", probe, timeout=5.0)


def children(node):
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield i, child


def is_control(node, role):
    if role in TEXTS:
        return node.getState().contains(pyatspi.STATE_EDITABLE)
    return role in INTERACTIVE


def collect(node, path, found):
    """Every control under node, by its path of child indices, as (role, name)."""
    for i, child in children(node):
        role = child.getRole()
        where = path + (i,)
        state = child.getState()
        # A hidden menu item (the recent files before there are any) is not read out; a hidden
        # menu still holds the items its title opens.
        if role != pyatspi.ROLE_MENU and not state.contains(pyatspi.STATE_VISIBLE):
            continue
        if is_control(child, role):
            found[where] = (child.getRoleName(), role, spoken_name(child, role))
        # A list's lines are checked on their own; a composite control speaks for its parts.
        if role not in COMPOSITE and role not in LISTS:
            collect(child, where, found)


def tab_lists(node):
    for _, child in children(node):
        if child.getRole() == pyatspi.ROLE_PAGE_TAB_LIST:
            yield child
        else:
            yield from tab_lists(child)


def press(node):
    action = node.queryAction()
    for i in range(action.nActions):
        if action.getName(i) in ("press", "Press", "click", "switch", "SetFocus", "setFocus"):
            action.doAction(i)
            return
    action.doAction(0)


def controls_of(window):
    """The window's controls, with every page of each tab widget in front once."""
    found = {}
    collect(window, (), found)
    for tabs in list(tab_lists(window)):
        for _, tab in list(children(tabs)):
            press(tab)
            time.sleep(0.2)
            collect(window, (), found)
    return list(found.values())


def has_cyrillic(text):
    return re.search("[\u0400-\u04ff]", text) is not None


def spoken_name(node, role):
    """What a screen reader says for the control: a combo box on this bus is named by its
    current entry, and read by the label it is labelled by."""
    if role == pyatspi.ROLE_COMBO_BOX:
        for relation in node.getRelationSet():
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
                for i in range(relation.getNTargets()):
                    label = relation.getTarget(i)
                    if label is not None and label.name.strip():
                        return label.name.strip()
    return node.name.strip()


def faults_of(controls):
    unnamed, spelled, by_name = [], [], {}
    for role_name, role, name in controls:
        if not name:
            unnamed.append(role_name)
            continue
        by_name.setdefault(name, []).append(role_name)
        if role in KEYS and not has_cyrillic(name) and not re.fullmatch(r"\d", name):
            spelled.append(f'"{name}"')
    shared = [f"{name} ({len(roles)}×)" for name, roles in by_name.items() if len(roles) > 1]
    return unnamed, shared, spelled


def walk_windows(program, app):
    problems = []
    names = program.ask("windows", "windows ").split()
    if len(names) < 2:
        raise Failure(f"the script mode knows only the windows {names}")
    for name in names:
        program.send(f"show {name}")
        title = program.ask(f"print {name}", f"{name}=")
        title = re.sub(r"( \[\w+\])+$", "", title)
        window = window_titled(app, title)
        controls = controls_of(window)
        unnamed, shared, spelled = faults_of(controls)
        print(f"{name} «{title}»: {len(controls)} controls, {len(unnamed)} unnamed, "
              f"{len(shared)} shared names, {len(spelled)} read by a sign")
        if not controls:
            problems.append(f"{name}: no controls on the bus")
        if unnamed:
            problems.append(f"{name}: without a name: {', '.join(unnamed)}")
        if shared:
            problems.append(f"{name}: names shared: {'; '.join(shared)}")
        if spelled:
            problems.append(f"{name}: keys read by a sign: {' '.join(spelled)}")
    return problems


def find(node, test):
    for _, child in children(node):
        if test(child):
            return child
        hit = find(child, test)
        if hit is not None:
            return hit
    return None


def run_loop(seconds):
    loop = GLib.MainLoop()
    GLib.timeout_add(int(seconds * 1000), loop.quit)
    loop.run()


def check_result_announced(program, app):
    """After "=" the input field says its new text on the bus."""
    program.send("show CalcForm")
    title = program.ask("print CalcForm", "CalcForm=")
    window = window_titled(app, re.sub(r"( \[\w+\])+$", "", title))
    field_name = "Поле ввода"
    field = find(window, lambda node: node.name == field_name)
    if field is None:
        return [f"no '{field_name}' in the main window"]
    heard = []

    def listener(event):
        try:
            if event.source.name == field_name:
                heard.append((event.type, str(event.any_data)))
        except GLib.GError:
            pass

    kinds = ["object:text-changed", "object:property-change:accessible-value"]
    pyatspi.Registry.registerEventListener(listener, *kinds)
    try:
        for code in (ord("2"), VK_ADD, ord("3")):
            program.send(f"key {code}")
        program.ask("print Calc", "Calc=")
        run_loop(0.5)
        heard.clear()
        program.send(f"key {VK_RETURN}")
        result = program.ask("print Calc", "Calc=")
        deadline = time.monotonic() + 5.0
        while time.monotonic() < deadline and not any(result in text for _, text in heard):
            run_loop(0.2)
    finally:
        pyatspi.Registry.deregisterEventListener(listener, *kinds)
    print(f"after '=': the input field shows '{result}'; heard {heard}")
    if not any(result in text for _, text in heard):
        return [f"'=' gave '{result}', but the input field announced nothing of it ({heard})"]
    return []


def check_sheet_lines(program, app):
    """The sheet list's lines, read one by one, are the lines it shows."""
    # The result in front goes on in a second record: 5 * 2 = 10.
    for code in (VK_MULTIPLY, ord("2"), VK_RETURN):
        program.send(f"key {code}")
    program.send("show LForm")
    title = program.ask("print LForm", "LForm=")
    # The list prints one "LForm.List[i]=LINE" a row, then the selected row.
    program.send("print LForm.List")
    shown = []
    while True:
        line = program.lines.get(timeout=TIMEOUT)
        if line is None or line.startswith("!"):
            return [f"the sheet list did not print: {line}"]
        match = re.fullmatch(r"LForm\.List\[(\d+)\]=(.*)", line)
        if match:
            shown.append(match.group(2))
        elif line.startswith("LForm.List.selected="):
            break
    if len(shown) < 2:
        return [f"the sheet should hold two records, it shows {shown}"]
    window = window_titled(app, re.sub(r"( \[\w+\])+$", "", title))
    sheet = find(window, lambda node: node.getRole() in LISTS)
    if sheet is None:
        return ["no list in the sheet window"]
    spoken = [child.name for _, child in children(sheet)]
    print(f"sheet list: shows {shown}, reads {spoken}")
    if spoken != shown:
        return [f"the sheet list reads {spoken}, but shows {shown}"]
    return []


def main():
    if len(sys.argv) != 2:
        print("usage: accessibility-walk.py VELTOX", file=sys.stderr)
        return 2
    with tempfile.TemporaryDirectory() as data_dir:
        program = Program(sys.argv[1], data_dir)
        try:
            app = application_of(program.process.pid)
            problems = walk_windows(program, app)
            problems += check_result_announced(program, app)
            problems += check_sheet_lines(program, app)
        except Failure as failure:
            problems = [str(failure)]
        finally:
            program.stop()
    for problem in problems:
        print("FAULT:", problem)
    print(f"accessibility walk: {'passed' if not problems else 'failed'}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
