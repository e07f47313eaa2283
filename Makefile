# Two commands on a fresh Debian 12 machine: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
ifdef CI
CMAKE_FLAGS += -DGRIDMARK_WERROR=ON
endif

.PHONY: all deps test-deps build run test clean bench fuzz test-sanitize install

all: build

deps:
	@scripts/install-deps

# The suite needs its frameworks, an X server, the daemons and the checkers.
test-deps:
	@scripts/install-deps test

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/gridmark

test: test-deps build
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
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

clean:
	rm -rf $(BUILD) build-*
