# Thin wrapper over CMake; every target builds what it needs first, starting with the Debian
# packages (scripts/install-deps.sh is quick when everything is present), so `make run` and
# `make test` work on a fresh machine with nothing typed before them.
BUILD ?= build
JOBS ?= 2
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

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

# Each libFuzzer target for FUZZ_SECONDS (the test suite runs them for 10 s each).
FUZZ_SECONDS ?= 300
fuzz: build
	@test -d $(BUILD)/fuzz/clang || { echo "fuzz: clang++ is not installed"; exit 1; }
	for t in $(BUILD)/fuzz/clang/fuzz_*; do \
	  [ -x "$$t" ] || continue; name=$$(basename $$t); mkdir -p $(BUILD)/fuzz/found/$$name; \
	  seeds=fuzz/corpus/$$name; [ -d $$seeds ] || seeds=; \
	  $$t -max_total_time=$(FUZZ_SECONDS) -rss_limit_mb=2048 -artifact_prefix=$(BUILD)/fuzz/ \
	    $(BUILD)/fuzz/found/$$name $$seeds || exit 1; \
	done

asan:
	$(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug -DVESK_SANITIZE=ON"

# The demo played by the random player (vesk play --random-input) under the sanitizer build; fails
# on a sanitizer report, a crash, an engine error, live handles or resident memory that grow.
FRAMES ?= 1000000
SEED ?= 1
soak:
	$(MAKE) build BUILD=build-asan CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=Debug -DVESK_SANITIZE=ON"
	sh scripts/soak.sh build-asan/vesk build-asan/games/demo $(FRAMES) $(SEED)

clean:
	rm -rf build build-asan
