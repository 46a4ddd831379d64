# Two commands do all set-up on a fresh Debian machine:
#   make run   installs what is missing, builds, creates the demo game in demo/ (once) and opens the tool in it
#   make test  installs what is missing, builds and runs every test
# While working: "make test-fast" runs every test but the slow ones (label
# "slow"), and "make format" lays out the sources as .clang-format says.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
DEMO_DIR ?= demo
# Extra CMake options for the build, e.g. CMAKE_FLAGS=-DORVANE_WERROR=ON (CI).
CMAKE_FLAGS ?=
# Where "make install" puts the programs; DESTDIR, when given, is prepended.
PREFIX ?= /usr/local
DESTDIR ?=
# "make package" builds in a folder of its own, for the prefix /usr.
PACKAGE_DIR ?= build-package

# Debian packages the build, the tests, the desktop tool and the package
# (CPack, its dependency scan and the checks of the manual pages) need.
APT_PACKAGES = cmake ninja-build g++ make pkg-config clang libclang-rt-14-dev \
	libgtest-dev libgmock-dev libbenchmark-dev liblz4-dev libzstd-dev \
	nlohmann-json3-dev libhunspell-dev hunspell-ru \
	qt6-base-dev qt6-webengine-dev libgl-dev \
	xvfb xauth \
	fonts-ipafont-gothic fonts-dejavu-core x11-apps netpbm xdotool \
	dpkg-dev file man-db groff-base desktop-file-utils \
	libgettextpo-dev libpugixml-dev gettext python3-polib \
	translate-toolkit python3-translation-finder libxml2-utils php-symfony-translation git \
	clang-format

SHELL := /bin/bash
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60
ASAN_DIR ?= build-asan

.PHONY: all deps configure build test test-fast format format-check run screenshot demo bench fuzz test-asan install package clean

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
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD_DIR) -j$(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS) --timeout 900

# Every test but those labelled "slow" (tests/*/CMakeLists.txt names them).
test-fast: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j$(JOBS) --timeout 900 -LE slow

# The C++ sources as .clang-format lays them out: "make format" rewrites them,
# "make format-check" lists those that differ and fails when there is one.
FORMAT_FILES = git ls-files -z -- '*.cpp' '*.h'
format: deps
	$(FORMAT_FILES) | xargs -0 clang-format -i
format-check: deps
	$(FORMAT_FILES) | xargs -0 clang-format --dry-run --Werror

# The install prefix is set here only, so a later "make" or "make test" keeps
# it. Installing goes through sudo when the destination is not writable.
install: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$(PREFIX)" $(CMAKE_FLAGS)
	cmake --build $(BUILD_DIR) -j$(JOBS)
	@target="$(DESTDIR)$(PREFIX)"; \
	while [ ! -e "$$target" ]; do target="$$(dirname "$$target")"; done; \
	sudo=""; [ -w "$$target" ] || sudo="$(SUDO)"; \
	echo "Installing into $(DESTDIR)$(PREFIX)$${sudo:+ (through sudo)}"; \
	$$sudo env DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR)

# A Debian package of both programs, built in PACKAGE_DIR for the prefix /usr;
# its dependencies are the Debian packages of the shared libraries the
# programs link.
package: deps
	cmake -S . -B $(PACKAGE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
	  -DORVANE_BUILD_TESTS=OFF -DORVANE_BUILD_BENCH=OFF $(CMAKE_FLAGS)
	cmake --build $(PACKAGE_DIR) -j$(JOBS)
	cd $(PACKAGE_DIR) && cpack -G DEB

# Writes the demo game with the help pages beside it into a new DEMO_DIR.
WRITE_DEMO = echo "Writing the demo game into $(DEMO_DIR)/."; \
	$(BUILD_DIR)/tools/demo_game/orvane-demo-game "$(DEMO_DIR)" && cp help/*.htm "$(DEMO_DIR)/"

# Resets the demo game: whatever was done in DEMO_DIR (translations, pages,
# update.log) is thrown away.
demo: build
	@case "$(DEMO_DIR)" in ""|/|.|..) echo "DEMO_DIR='$(DEMO_DIR)' is not a folder to reset" >&2; exit 2;; esac
	@if [ -e "$(DEMO_DIR)" ]; then \
	  echo "Resetting $(DEMO_DIR)/: removing it, with every change made there, and writing the demo game anew."; \
	  rm -rf -- "$(DEMO_DIR)"; \
	fi; \
	$(WRITE_DEMO)

# Opens the tool in the demo game; an existing DEMO_DIR is kept as it is, so the
# work done there survives ("make demo" resets it).
run: build
	@if [ -e "$(DEMO_DIR)" ]; then \
	  echo "Using the demo game in $(DEMO_DIR)/ as it is; 'make demo' resets it."; \
	else \
	  $(WRITE_DEMO); \
	fi
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "The demo game is ready in $(DEMO_DIR)/, but there is no display to open the tool on;"; \
	  echo "run 'make run' from a desktop session, or 'make screenshot' to see it headless."; \
	else \
	  cd "$(DEMO_DIR)" && $(abspath $(BUILD_DIR))/src/gui/orvane; \
	fi

# A screenshot of the main window on the demo game, taken under Xvfb.
screenshot: build
	tools/screenshot.sh $(BUILD_DIR) docs/screenshot.png

bench: build
	@for b in $(BUILD_DIR)/bench/*/orvane-bench-*; do [ -x "$$b" ] && QT_QPA_PLATFORM=$${QT_QPA_PLATFORM:-offscreen} "$$b"; done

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
	cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVANE_SANITIZE=ON -DORVANE_BUILD_GUI=OFF -DORVANE_BUILD_BENCH=OFF \
	  $(CMAKE_FLAGS)
	cmake --build $(ASAN_DIR) -j$(JOBS)
	ctest --test-dir $(ASAN_DIR) --output-on-failure -j$(JOBS) --timeout 1800

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR) $(ASAN_DIR) $(PACKAGE_DIR)
