# Thin front to CMake. `make run` and `make test` do all of the set-up.
.PHONY: all deps build run test test-desktops test-screen-reader test-asan bench fuzz fuzz-run package check-fresh check-fresh-desktops clean

JOBS ?= $(shell nproc)

all: build

deps:
	@scripts/install-deps.sh

# Only the programs and what they install: tests, benchmarks and fuzzers are built by their own targets.
build: deps
	@cmake --preset default >/dev/null
	@cmake --build --preset default -j $(JOBS) --target programs

run: build
	@scripts/run.sh build/bin

# CI passes CONFIGURE=-DCORVALEN_WERROR=ON.
test:
	@scripts/install-deps.sh --test
	@cmake --preset default $(CONFIGURE) >/dev/null
	@cmake --build --preset default -j $(JOBS)
	@ctest --preset default -j $(JOBS)

# The desktop tests under each window manager (openbox, mutter, kwin and xfwm4) and with the
# Orca screen reader: package groups of their own, which `make test` does not install. CI runs
# them in the fresh root of each release, after `make test` there.
test-desktops:
	@scripts/install-deps.sh --test --desktops --screen-reader
	@cmake --preset default $(CONFIGURE) >/dev/null
	@cmake --build --preset default -j $(JOBS) --target programs
	@ctest --preset desktops

# The program used with Orca on a desktop session, keys only: what Orca speaks and the AT-SPI tree.
test-screen-reader:
	@scripts/install-deps.sh --test --screen-reader
	@cmake --preset default $(CONFIGURE) >/dev/null
	@cmake --build --preset default -j $(JOBS) --target programs
	@ctest --preset screen-reader

test-asan:
	@scripts/install-deps.sh --test
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan -j $(JOBS)
	@ctest --preset asan -j $(JOBS)

bench:
	@scripts/install-deps.sh --bench
	@cmake --preset default -DCORVALEN_BENCH=ON >/dev/null
	@cmake --build --preset default -j $(JOBS)
	@scripts/bench.sh build

fuzz:
	@scripts/install-deps.sh --fuzz
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz -j $(JOBS)

# Runs every fuzzer for FUZZ_SECONDS (default 300) and prints its executions.
FUZZ_SECONDS ?= 300
fuzz-run: fuzz
	@scripts/fuzz.sh build-fuzz $(FUZZ_SECONDS)

# The Debian binary package, in build/.
package: build
	@scripts/install-deps.sh --package
	@cd build && cpack -G DEB

# Builds, tests (`make test`, then `make test-desktops`), packages, installs and hardening-checks
# the current commit on a new minimal Debian root: SUITE=bookworm (Debian 12), SUITE=trixie
# (Debian 13), or both, one after the other.
SUITE ?= bookworm trixie
check-fresh:
	@scripts/install-deps.sh --check-fresh
	@for suite in $(SUITE); do scripts/check-fresh-machine.sh $$suite || exit 1; done

# Only `make test-desktops`, on a new minimal root of the first SUITE (bookworm unless told): the
# shorter run while working on the desktop tests.
check-fresh-desktops:
	@scripts/install-deps.sh --check-fresh
	@scripts/check-fresh-machine.sh --desktops $(firstword $(SUITE))

clean:
	rm -rf build build-asan build-fuzz
