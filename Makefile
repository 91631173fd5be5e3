# The commands of the project:
#   make run      build the console program when needed, then start it in build/run/ with the
#                 sample data
#   make build    build every program (and test) that the installed packages allow, in build/
#   make install  make build, then install it into PREFIX (/usr/local), under DESTDIR if given
#   make test     install what the tests need when missing (tools/install-test-packages.sh),
#                 build with warnings as errors and run every test, also under
#                 AddressSanitizer and UndefinedBehaviorSanitizer
#   make test-qgis  install QGIS when missing, then build and run the QGIS plugin's tests
# Further targets: make format, make sample-data, make fuzz, make fuzz-merge, make bench.

BUILD := build
SANITIZED := build-sanitize
RELEASE := build-release
JOBS := $(shell nproc 2>/dev/null || echo 2)
MAKEFLAGS += --no-print-directory
FUZZ_BUILD := build-fuzz
FUZZ_SECONDS := 60
FUZZ_JOBS := $(JOBS)
FUZZ_TARGETS :=
PREFIX := /usr/local
DESTDIR :=
, := ,

.PHONY: run test build install build-sanitize test-plain test-sanitize test-packages test-qgis \
  format \
  sample-data bench bench-session bench-micro bench-batch bench-batch-memory bench-python \
  bench-web configure-release build-fuzz fuzz fuzz-merge

# Configures build folder $(1) with the options $(2) unless it holds a complete
# configuration (a configure that stopped half way leaves a cache but no Makefile).
configure = [ -f $(1)/Makefile ] || [ -f $(1)/build.ninja ] || cmake -S . -B $(1) $(2) >/dev/null
# Like `configure`, but run every time, so that packages installed since the
# last configure are found; the options $(2) only on the first.
refreshed_configure = if [ -f $(1)/Makefile ] || [ -f $(1)/build.ninja ]; \
  then cmake -S . -B $(1) >/dev/null; else cmake -S . -B $(1) $(2) >/dev/null; fi
# The developers' configure: like `configure`, with warnings as errors, and run
# every time, so that packages installed since the last configure are found.
developer_configure = if [ -f $(1)/Makefile ] || [ -f $(1)/build.ninja ]; \
  then cmake -S . -B $(1) -DFLOODFREQ_WERROR=ON >/dev/null; \
  else cmake -S . -B $(1) -DFLOODFREQ_WERROR=ON $(2) >/dev/null; fi

# Every file the user wrote in $(BUILD)/run/ stays; only the sample data are refreshed.
run:
	@$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	@cmake --build $(BUILD) -j $(JOBS) --target floodfreq >$(BUILD)/run-build.log 2>&1 \
	  || { cat $(BUILD)/run-build.log; exit 1; }
	@mkdir -p $(BUILD)/run
	@cp examples/mdregdat.txt examples/velkarratnew.dat $(BUILD)/run/
	@cd $(BUILD)/run && ../floodfreq

test: test-plain test-sanitize

test-packages:
	@tools/install-test-packages.sh

build:
	@$(call refreshed_configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	@cmake --build $(BUILD) -j $(JOBS)

# What make build built; the install says which programs it left out, and why.
install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

test-plain: test-packages
	@$(call developer_configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	@cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build-sanitize:
	@$(call developer_configure,$(SANITIZED),-DCMAKE_BUILD_TYPE=Debug \
	  -DFLOODFREQ_SANITIZE=address$(,)undefined)
	@cmake --build $(SANITIZED) -j $(JOBS)

test-sanitize: test-packages build-sanitize
	cd $(SANITIZED) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# QGIS brings about 200 packages, which make test leaves out: this target
# installs them when missing, then runs the plugin's tests (in build/, which
# make test also runs once QGIS is there); no test found is a failure.
test-qgis: test-packages
	@tools/install-test-packages.sh --qgis
	@$(call developer_configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	@cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure --no-tests=error -j $(JOBS) -L qgis

# The code is laid out by clang-format 14; other major versions differ in places.
CLANG_FORMAT := $(shell command -v clang-format-14 2>/dev/null || echo clang-format)
format:
	@git ls-files '*.cpp' '*.h' | xargs $(CLANG_FORMAT) -i

sample-data:
	@$(call configure,$(BUILD),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	@cmake --build $(BUILD) --target sample-data

configure-release:
	@$(call configure,$(RELEASE),-DCMAKE_BUILD_TYPE=Release -DFLOODFREQ_TESTS=OFF)

# The benchmarks run one after another, each pinned to one processor (BENCH_CPU,
# the last one by default) when taskset is there, so that moves between
# processors add no noise; `make bench` ends with the figures of the session,
# of the batch and of the Python module.
BENCH_CPU := $(shell expr $$(nproc 2>/dev/null || echo 1) - 1)
BENCH_PIN := $(if $(shell command -v taskset 2>/dev/null),taskset -c $(BENCH_CPU))
VALGRIND := $(shell command -v valgrind 2>/dev/null)
FIGURES := $(RELEASE)/bench-figures
# Runs command $(1) and writes what it prints to the terminal and to $(FIGURES)/$(2).
keep_figures = mkdir -p $(FIGURES) && { $(1) >$(FIGURES)/$(2); status=$$?; \
  cat $(FIGURES)/$(2); exit $$status; }

bench:
	@$(MAKE) bench-session
	@$(MAKE) bench-micro
	@$(MAKE) bench-batch
	@$(MAKE) bench-batch-memory
	@$(MAKE) bench-python
	@echo "figures:"
	@grep -h 'program / floor\|instructions\|sites per second' $(FIGURES)/session.txt \
	  $(FIGURES)/batch.txt $(FIGURES)/python.txt

# The scripted session of 3,000 sites beside the floor of its forced work; with
# valgrind installed, also the instructions of each, counted by callgrind.
bench-session: configure-release
	@cmake --build $(RELEASE) -j $(JOBS) --target floodfreq floodfreq-floor floodfreq-bench-session
	@$(call keep_figures,$(BENCH_PIN) $(RELEASE)/bench/floodfreq-bench-session \
	  $(if $(VALGRIND),--valgrind $(VALGRIND)) $(RELEASE)/floodfreq $(RELEASE)/bench/floodfreq-floor \
	  examples $(RELEASE)/bench-session,session.txt)

# Free-form reading, real-field formatting and one site's estimate.
bench-micro: configure-release
	@cmake --build $(RELEASE) -j $(JOBS) --target floodfreq-micro-bench
	@$(BENCH_PIN) $(RELEASE)/bench/floodfreq-micro-bench

# Times floodfreq-batch on 100,000 generated sites in a Release build, in CSV and JSON;
# with valgrind installed, also its instructions per site.
bench-batch: configure-release
	@cmake --build $(RELEASE) -j $(JOBS) --target floodfreq-batch floodfreq-batch-sites
	@$(call keep_figures,$(BENCH_PIN) batch/bench/bench.sh $(RELEASE) . $(VALGRIND),batch.txt)

# Times the Python module's estimate_frame on the same 100,000 sites in a
# Release build, with Debian's python3.
PYTHON := $(shell [ -x /usr/bin/python3 ] && echo /usr/bin/python3 || echo python3)
bench-python: configure-release
	@cmake --build $(RELEASE) -j $(JOBS) --target floodfreq_python floodfreq-batch-sites
	@$(call keep_figures,env PYTHONPATH=$(RELEASE)/python $(BENCH_PIN) $(PYTHON) \
	  python/bench/frame_bench.py $(RELEASE) .,python.txt)

# The peak resident memory of floodfreq-batch on 2,000,000 generated sites.
bench-batch-memory: configure-release
	@cmake --build $(RELEASE) -j $(JOBS) --target floodfreq-batch floodfreq-batch-sites \
	  floodfreq-peak-memory
	@batch/bench/memory.sh $(RELEASE) .

# The web page's time budgets in headless Chromium: the first result after the
# page loads, and each further estimate as the user types.
bench-web: configure-release
	@cmake --build $(RELEASE) -j $(JOBS) --target web-wasm
	@/usr/bin/python3 web/bench/page_bench.py $(RELEASE)/web/floodfreq.html

# Fuzzing (clang and libFuzzer): each target runs FUZZ_SECONDS with FUZZ_JOBS
# processes, e.g. `make fuzz FUZZ_SECONDS=600 FUZZ_TARGETS=dialog`. Not part of
# `make test`, which replays the stored inputs of tests/fuzz/ instead.
build-fuzz:
	@$(call configure,$(FUZZ_BUILD),-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DFLOODFREQ_SANITIZE=address$(,)undefined -DFLOODFREQ_FUZZ=ON -DFLOODFREQ_TESTS=OFF)
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: build-fuzz
	fuzz/run_fuzzers.sh $(FUZZ_BUILD) $(FUZZ_SECONDS) $(FUZZ_JOBS) $(FUZZ_TARGETS)

# Replaces the fuzzer-found inputs of tests/fuzz/ by a minimal set that keeps the
# coverage of the stored and the working corpora.
fuzz-merge: build-fuzz
	fuzz/run_fuzzers.sh --merge $(FUZZ_BUILD) $(FUZZ_TARGETS)
