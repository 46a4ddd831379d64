# Two commands do all set-up on a fresh Debian machine:
#   make run   installs what is missing, builds, creates the demo game in demo/ and opens the tool in it
#   make test  installs what is missing, builds and runs every test
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
DEMO_DIR ?= demo

# Debian packages the build, the tests and the desktop tool need.
APT_PACKAGES = cmake ninja-build g++ make pkg-config \
	libgtest-dev libgmock-dev libbenchmark-dev \
	qt6-base-dev qt6-webengine-dev libgl-dev \
	xvfb xauth

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: all deps configure build test run demo bench clean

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
	$(BUILD_DIR)/src/cli/orvane-cli -C $(DEMO_DIR) list a01.scr
	$(BUILD_DIR)/src/cli/orvane-cli -C $(DEMO_DIR) page a01.scr

bench: build
	@for b in $(BUILD_DIR)/bench/orvane-bench-*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf $(BUILD_DIR)
