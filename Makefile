# Set-up and everyday commands. Each installs the Debian packages it needs
# when they are missing, configures, builds and runs.
#
#   make demo    the player only (no test program), then the example
#   make check   the everyday test run: the sanitizer build, every unit and
#                scenario test and the window test
#   make test    what CI runs: `make check`, then the release build's tests
#                and a short fuzzing pass
#
# Two builds: $(BUILD), gcc with the release flags (the demo, the release
# test pass), and $(CHECK_BUILD), clang at -O1 with AddressSanitizer, UBSan
# and the fuzzers' coverage, which serves both the sanitizer tests and the
# fuzz targets.
BUILD ?= build
CHECK_BUILD ?= build-san
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20

.PHONY: all deps deps-demo build demo check test fuzz clean

all: build

deps:
	@bash tools/install-deps.sh test

deps-demo:
	@bash tools/install-deps.sh demo

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(CHECK_BUILD)/CMakeCache.txt:
	CC=clang CXX=clang++ cmake -S . -B $(CHECK_BUILD) -DCMAKE_BUILD_TYPE=Sanitize -DKALDER_FUZZ=ON

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Plays the example presentation: in a window when a display is there,
# otherwise headless, writing snapshots to build/demo-snapshots.
demo: deps-demo $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target kalder puzzle orderform vplay vocaliz
	@bash tools/run-demo.sh $(BUILD)/bin/kalder

check: deps $(CHECK_BUILD)/CMakeCache.txt
	cmake --build $(CHECK_BUILD) -j $(JOBS)
	cd $(CHECK_BUILD) && ctest --output-on-failure -j $(JOBS)

# The window, browser and install tests ran in `check`; the release pass
# leaves them out. The release build may have been configured by `make demo`
# without the tests.
test: check
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKALDER_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --label-exclude "window|browser|install"
	bash tools/run-fuzz.sh $(FUZZ_SECONDS) $(CHECK_BUILD)

# The fuzzers of the readers of outside files, longer than the test's pass.
fuzz: deps $(CHECK_BUILD)/CMakeCache.txt
	bash tools/run-fuzz.sh 300 $(CHECK_BUILD)

clean:
	rm -rf $(BUILD) $(CHECK_BUILD) build-asan build-fuzz
