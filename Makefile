# SPDX-FileCopyrightText: The Gridmark Locator developers
# SPDX-License-Identifier: MIT

# Two commands on a fresh Debian 12 machine: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DGRIDMARK_WERROR=ON
endif

.PHONY: all deps test-deps configure build run test clean bench fuzz test-sanitize install uninstall package

all: build

deps:
	@scripts/install-deps

# The suite needs its frameworks, an X server, the daemons and the checkers.
test-deps:
	@scripts/install-deps test

# A first configure leaves the tests out, so that the program builds without
# the test frameworks; make test turns them on.
configure: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DBUILD_TESTING=OFF)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The program and its folder only: a first start on a small machine is quick.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target gridmark
	$(BUILD)/bin/gridmark

test: test-deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize:
	@scripts/test-sanitize

# Every fuzz target for FUZZ_SECONDS each (crash inputs land in tests/fuzz/crashes/).
FUZZ_SECONDS ?= 60
fuzz:
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/run-fuzz

# Benchmarks, side by side with their references; prints one table.
bench:
	@scripts/run-bench

PREFIX ?= $(HOME)/.local
install: configure
	cmake --build $(BUILD) -j $(JOBS) --target gridmark_installed_files
	cmake --install $(BUILD) --prefix $(PREFIX)

# What the last make install put in place, and the folders it made once empty.
uninstall:
	cmake -DRECORD=$(BUILD)/install_record.txt -P cmake/Uninstall.cmake

# The Debian package, in $(BUILD)/package/; the last make install's
# manifest stays as it was.
package: configure
	@scripts/install-deps package
	cmake --build $(BUILD) -j $(JOBS) --target gridmark_installed_files
	@packaging/make_package.sh $(BUILD) $(BUILD)/package
	@ls $(BUILD)/package/*.deb

clean:
	rm -rf $(BUILD) build-*
