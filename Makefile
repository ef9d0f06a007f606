# Two commands for everything: `make run` (the day/night game), `make paddles`, and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 300
JOBS       ?= $(shell nproc)
CMAKE_FLAGS ?=
# Warnings are errors under CI (CI=true, as CI services set it) and not elsewhere. Every
# configure passes the choice, so that a build folder does not keep an earlier one in its cache.
WERROR ?= $(if $(filter true 1 yes,$(CI)),ON,OFF)
CONFIGURE_FLAGS = -DWERROR=$(WERROR) $(CMAKE_FLAGS)

PACKAGES = g++ cmake make pkg-config libsdl2-dev libpng-dev zlib1g-dev libgtest-dev \
           libbenchmark-dev python3 xvfb xdotool x11-xkb-utils libx11-dev libwayland-dev weston clang \
           libclang-rt-dev

.PHONY: all setup build run paddles test test-fast test-asan test-fuzz fuzz fuzz-build asan-build soak release-build clang-release-build bench windows-under-load other-users-and-paths clean

all: build

# Installs the Debian packages that are missing: as root, or through sudo. A user who cannot
# install them is told which packages to ask an administrator for.
setup:
	@missing=$$(for p in $(PACKAGES); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	missing=$$(echo $$missing); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then sudo=; elif command -v sudo >/dev/null; then sudo=sudo; else sudo=none; fi; \
	  if [ "$$sudo" != none ]; then echo "Installing: $$missing"; fi; \
	  if [ "$$sudo" = none ] || ! { $$sudo apt-get update -qq && $$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; }; then \
	    echo "make: these packages are missing and could not be installed: $$missing; ask an administrator to run: apt-get install $$missing" >&2; \
	    exit 1; \
	  fi; \
	fi

build: setup
	cmake -S . -B $(BUILD) $(CONFIGURE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/murkorb

paddles: build
	$(BUILD)/bin/paddles

# The whole suite, then the same tests and the soaks of both games under
# AddressSanitizer, UndefinedBehaviorSanitizer and LeakSanitizer, then a short run of every
# fuzz target, then every target of the release configuration, built by GCC and by clang.
test: test-fast test-asan test-fuzz release-build clang-release-build

test-fast: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) -LE soak

# Optimised, so that the soaks fit in CI's time.
asan-build: setup
	cmake -S . -B $(ASAN_BUILD) -DSANITIZE=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CONFIGURE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: asan-build
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -LE real_window

# The sanitizer soaks of both games alone.
soak: asan-build
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) -L soak

# The fuzz targets need clang and a build folder of their own.
fuzz-build: setup
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DFUZZ=ON $(CONFIGURE_FLAGS)
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers

# A bounded number of executions per target, from the committed seeds.
test-fuzz: fuzz-build
	ctest --test-dir $(FUZZ_BUILD) --output-on-failure -j $(JOBS) -L fuzz

# Every target for FUZZ_SECONDS seconds, side by side.
fuzz: fuzz-build
	FUZZ_SECONDS=$(FUZZ_SECONDS) ctest --test-dir $(FUZZ_BUILD) --output-on-failure -j $(JOBS) -L fuzz \
	  --timeout $$(( $(FUZZ_SECONDS) + 300 ))

# The real-window tests of both builds LOAD_RUNS times beside one busy loop per processor.
LOAD_RUNS ?= 10
windows-under-load: build asan-build
	bash tests/tools/real_windows_under_load.sh $(LOAD_RUNS) $(BUILD) $(ASAN_BUILD)

# The real-window and bad-files tests of both builds from fresh clones: as root at a path with a
# space and a non-ASCII letter inside a closed folder, and as a new user with Debian's default
# PATH. Needs root; leaves nothing behind.
other-users-and-paths: setup
	bash tests/tools/other_users_and_paths.sh $(JOBS)

# Every target of the release configuration (the programs, the benchmarks, the tests and the
# tools), warnings as errors under CI: its optimiser finds warnings that the other builds miss.
release-build: setup
	cmake -S . -B build-bench -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCH=ON $(CONFIGURE_FLAGS)
	cmake --build build-bench -j $(JOBS)

# The same configuration built by clang, whose warnings differ from GCC's.
clang-release-build: setup
	cmake -S . -B build-clang -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Release -DBUILD_BENCH=ON $(CONFIGURE_FLAGS)
	cmake --build build-clang -j $(JOBS)

# The release build; prints one table of benchmarks, then the real-window pacing rows under a
# virtual X server.
bench: release-build
	build-bench/bin/benchmarks
	bash bench/present_pacing.sh build-bench/bin/present_pacing

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) build-bench build-clang
