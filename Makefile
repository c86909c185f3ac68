# Set-up and everyday commands. `make demo` and `make test` install what is
# missing (Debian packages), configure, build and run.
BUILD ?= build
SANITIZE_BUILD ?= build-asan
JOBS ?= $(shell nproc)

.PHONY: all deps build demo test fuzz clean

all: build

deps:
	@bash tools/install-deps.sh

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

# Plays the example presentation: in a window when a display is there,
# otherwise headless, writing snapshots to build/demo-snapshots.
demo: build
	@bash tools/run-demo.sh $(BUILD)/bin/kalder

$(SANITIZE_BUILD)/CMakeCache.txt:
	cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=Debug

# Every test, in the sanitizer build (AddressSanitizer, UBSan) and the
# release build.
test: deps $(SANITIZE_BUILD)/CMakeCache.txt $(BUILD)/CMakeCache.txt
	cmake --build $(SANITIZE_BUILD) -j $(JOBS)
	cd $(SANITIZE_BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	bash tools/run-fuzz.sh $(FUZZ_SECONDS)

# The fuzzers of the readers of outside files, longer than the test's pass.
FUZZ_SECONDS ?= 20
fuzz: deps
	bash tools/run-fuzz.sh 300

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) build-fuzz
