# Thin wrapper over CMake; every target builds what it needs first, starting with the Debian
# packages (scripts/install-deps.sh is quick when everything is present), so `make run` and
# `make test` work on a fresh machine with nothing typed before them.
BUILD ?= build
JOBS ?= 2
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# The sanitizer build: clang with AddressSanitizer and UndefinedBehaviorSanitizer, its engine core
# also instrumented for libFuzzer, so the one build serves `make asan`, `make fuzz` and `make soak`.
SAN_BUILD ?= build-san
SAN_FLAGS = -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Sanitize -DVESK_SANITIZE=ON -DVESK_FUZZ=ON
# ccache (when installed) keys its entries on paths relative to the checkout, so a fresh clone in
# another folder reuses what an earlier build compiled.
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := 1

.PHONY: deps configure build run test bench fuzz asan soak clean

deps:
	bash scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: $(BUILD)/build.ninja

build: deps configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/vesk play $(BUILD)/games/demo

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	for b in $(BUILD)/bench/bench_*; do [ -x "$$b" ] && "$$b"; done
	bash bench/startup_vs_peer.sh $(BUILD)

# Each libFuzzer target for FUZZ_SECONDS (the sanitizer test suite runs them for 10 s each),
# printing libFuzzer's last status line per target.
FUZZ_SECONDS ?= 300
fuzz:
	$(MAKE) build BUILD=$(SAN_BUILD) CMAKE_FLAGS="$(SAN_FLAGS)"
	FUZZ_SECONDS=$(FUZZ_SECONDS) sh scripts/fuzz_all.sh $(SAN_BUILD)

# The whole test suite, fuzz targets' brief runs included, under the sanitizers.
asan:
	$(MAKE) test BUILD=$(SAN_BUILD) CMAKE_FLAGS="$(SAN_FLAGS)"

# The demo played by the random player (vesk play --random-input) under the sanitizer build; fails
# on a sanitizer report, a crash, an engine error, live handles or resident memory that grow.
FRAMES ?= 1000000
SEED ?= 1
soak:
	$(MAKE) build BUILD=$(SAN_BUILD) CMAKE_FLAGS="$(SAN_FLAGS)"
	sh scripts/soak.sh $(SAN_BUILD)/vesk $(SAN_BUILD)/games/demo $(FRAMES) $(SEED)

clean:
	rm -rf build $(SAN_BUILD)
