# make run           installs what is missing, builds and starts the calculator
# make test          installs what is missing, builds and runs every test headless
# make test-windows  cross-builds the model and its tests for Windows and runs them under Wine
# make sanitize      builds and runs every test with AddressSanitizer and UndefinedBehaviorSanitizer
# make lint          checks the layout (clang-format) and runs clang-tidy over src/
# make bench         builds and runs the benchmarks
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DVELTOX_WERROR=ON
endif
WINDOWS_BUILD := $(abspath $(BUILD)-windows)

# The first report of either sanitizer ends the test that made it.
SANITIZER_OPTIONS := ASAN_OPTIONS=halt_on_error=1:print_stacktrace=1:detect_leaks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

.PHONY: all deps build run test test-windows sanitize lint bench clean

all: build

deps:
	@bash scripts/install-deps.sh native packaging

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/veltox $(ARGS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The Wine prefix lives in the build folder; its server is stopped when the tests are done.
test-windows:
	@bash scripts/install-deps.sh windows
	cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/toolchain-mingw64.cmake \
	  -DVELTOX_MODEL_ONLY=ON $(CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD) -j $(JOBS)
	cd $(WINDOWS_BUILD) && ctest --output-on-failure -j $(JOBS); status=$$?; \
	  bash $(CURDIR)/scripts/wine-run.sh $(WINDOWS_BUILD)/wineprefix --stop; exit $$status

# The include check and the package are left to make test: they compile nothing.
sanitize: deps
	cmake -S . -B $(BUILD)-sanitize -DVELTOX_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(BUILD)-sanitize -j $(JOBS)
	cd $(BUILD)-sanitize && QT_QPA_PLATFORM=offscreen $(SANITIZER_OPTIONS) \
	  ctest --output-on-failure -j $(JOBS) -E '^(include_cycles|debian_package)$$'

lint: build
	@bash scripts/install-deps.sh lint
	JOBS=$(JOBS) bash scripts/check-habits.sh $(BUILD)

bench: deps
	@bash scripts/install-deps.sh bench
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DVELTOX_BUILD_BENCH=ON -DVELTOX_BUILD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD)-bench -j $(JOBS)
	bash bench/run-all.sh $(BUILD)-bench

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-sanitize $(WINDOWS_BUILD) $(BUILD)-windows-app

# make windows            Veltox.exe against the Windows Qt of scripts/build-qt-windows.sh (run
#                         that once first), packed into dist/Veltox-VERSION-win64.zip
# make test-windows-gui   the packed program under Wine: its files and resources, scenarios, help,
#                         main window, registry
.PHONY: windows test-windows-gui
WINDOWS_APP_BUILD ?= $(BUILD)-windows-app
SCREENS ?= $(WINDOWS_APP_BUILD)/screens

windows:
	JOBS=$(JOBS) CMAKE_FLAGS="$(CMAKE_FLAGS)" bash scripts/build-windows.sh $(WINDOWS_APP_BUILD)

test-windows-gui: windows
	bash tests/windows/run-under-wine.sh $$(ls -t dist/Veltox-*-win64.zip | head -n1) $(WINDOWS_APP_BUILD) $(SCREENS)

# make windows-installer       dist/Veltox-VERSION-setup.exe with NSIS, from the files of the zip
# make test-windows-installer  that installer under Wine: silent install, scenarios through the
#                              installed program, shortcut, association, silent uninstall
.PHONY: windows-installer test-windows-installer

windows-installer: windows
	bash scripts/build-windows-installer.sh $(WINDOWS_APP_BUILD)

test-windows-installer: windows-installer
	bash tests/windows/installer-under-wine.sh $$(ls -t dist/Veltox-*-setup.exe | head -n1) \
	  $$(ls -d $(WINDOWS_APP_BUILD)/stage/Veltox-*-win64) $(WINDOWS_APP_BUILD)
# make package              the Debian package dist/veltox_VERSION-1_amd64.deb (CPack's DEB
#                           generator), from make build's tree
# make test-package-clean   installs that package on a fresh Debian root (debootstrap, the
#                           archive, the superuser), plays scenarios there, removes and purges it
.PHONY: package test-package-clean
CLEAN_ROOT ?= $(BUILD)/clean-root

package: build
	cd $(BUILD) && cpack -G DEB -B $(CURDIR)/$(BUILD)/cpack
	mkdir -p dist && cp $(BUILD)/cpack/veltox_*_amd64.deb dist/
	@ls -l dist/veltox_*_amd64.deb

test-package-clean: package
	rm -rf --one-file-system $(CLEAN_ROOT)
	bash tests/packaging/clean-install.sh $$(ls -t dist/veltox_*_amd64.deb | head -n1) $(CLEAN_ROOT)
