# Two commands do all set-up on a fresh Debian machine:
#   make run   installs what is missing, builds, creates the demo game in demo/ and opens the tool in it
#   make test  installs what is missing, builds and runs every test
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
DEMO_DIR ?= demo

# Debian packages the build, the tests and the desktop tool need.
APT_PACKAGES = cmake ninja-build g++ make pkg-config clang libclang-rt-14-dev \
	libgtest-dev libgmock-dev libbenchmark-dev liblz4-dev libzstd-dev \
	qt6-base-dev qt6-webengine-dev libgl-dev \
	xvfb xauth \
	fonts-ipafont-gothic x11-apps netpbm xdotool

SHELL := /bin/bash
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
ASAN_DIR ?= build-asan

.PHONY: all deps configure build test run screenshot demo bench fuzz test-asan clean

all: build

deps:
	@missing=""; \
	for p in $(APT_PACKAGES); do \
	  dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y --no-install-recommends $$missing; \
	fi

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS) --timeout 900

demo: build
	$(BUILD_DIR)/tools/demo_game/orvane-demo-game $(DEMO_DIR)

run: demo
	cp help/*.htm $(DEMO_DIR)/
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "The demo game is ready in $(DEMO_DIR)/, but there is no display to open the tool on;"; \
	  echo "run 'make run' from a desktop session, or 'make screenshot' to see it headless."; \
	else \
	  cd $(DEMO_DIR) && $(abspath $(BUILD_DIR))/src/gui/orvane; \
	fi

# A screenshot of the main window on the demo game, taken under Xvfb.
screenshot: build
	tools/screenshot.sh $(BUILD_DIR) docs/screenshot.png

bench: build
	@for b in $(BUILD_DIR)/bench/*/orvane-bench-*; do [ -x "$$b" ] && "$$b"; done

# Every libFuzzer target for FUZZ_SECONDS each, from a copy of its seed corpus;
# any finding (crash, sanitizer report, leak, time-out) fails the run.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_FUZZ=ON \
	  -DORVANE_BUILD_GUI=OFF -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF
	cmake --build $(FUZZ_DIR) -j$(JOBS)
	@set -e; for target in $(FUZZ_DIR)/tests/fuzz/fuzz-*; do \
	  name=$$(basename $$target); corpus=$(FUZZ_DIR)/corpus/$$name; mkdir -p $$corpus; \
	  if [ -d tests/fuzz/corpus/$$name ]; then cp -n tests/fuzz/corpus/$$name/* $$corpus/ 2>/dev/null || true; fi; \
	  echo "== $$name"; \
	  $$target -max_total_time=$(FUZZ_SECONDS) -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_DIR)/$$name- $$corpus 2>&1 | grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|stat::average_exec_per_sec|==[0-9]+==ERROR|SUMMARY)' ; \
	  test $${PIPESTATUS[0]} -eq 0; \
	done

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=ON -DORVANE_BUILD_GUI=OFF -DORVANE_BUILD_BENCH=OFF
	cmake --build $(ASAN_DIR) -j$(JOBS)
	ctest --test-dir $(ASAN_DIR) --output-on-failure -j$(JOBS) --timeout 1800

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR) $(ASAN_DIR)
