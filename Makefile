# make run    installs what is missing, builds and starts the calculator
# make test   installs what is missing, builds and runs every test headless
# make bench  builds and runs the benchmarks
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DVELTOX_WERROR=ON
endif

.PHONY: all deps build run test bench clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/veltox $(ARGS)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: deps
	cmake -S . -B $(BUILD)-bench -DCMAKE_BUILD_TYPE=Release -DVELTOX_BUILD_BENCH=ON -DVELTOX_BUILD_TESTS=OFF $(CMAKE_FLAGS)
	cmake --build $(BUILD)-bench -j $(JOBS)
	bash bench/run-all.sh $(BUILD)-bench

clean:
	rm -rf $(BUILD) $(BUILD)-bench

# make windows            Veltox.exe against the Windows Qt of scripts/build-qt-windows.sh (run
#                         that once first), packed into dist/Veltox-VERSION-win64.zip
# make test-windows-gui   the packed program under Wine: scenarios, main window, registry
.PHONY: windows test-windows-gui
WINDOWS_BUILD ?= build-windows
SCREENS ?= $(WINDOWS_BUILD)/screens

windows:
	JOBS=$(JOBS) CMAKE_FLAGS="$(CMAKE_FLAGS)" bash scripts/build-windows.sh $(WINDOWS_BUILD)

test-windows-gui: windows
	bash tests/windows/run-under-wine.sh $$(ls -t dist/Veltox-*-win64.zip | head -n1) $(WINDOWS_BUILD) $(SCREENS)
