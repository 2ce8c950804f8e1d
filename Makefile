# The commands of the README: `make run [FILE=path.flg]`, `make test`, `make bench`,
# `make package`, and the checks CI adds: `make test-sanitize`,
# `make fuzz [FUZZ_SECONDS=60]` and `make check-format` (`make format` mends what it finds).
BUILD ?= build
PACKAGE_BUILD ?= build-package
SANITIZE_BUILD ?= build-sanitize
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FILE ?= $(CURDIR)/examples/sample.flg
JOBS ?= $(shell nproc)

.PHONY: all deps deps-run deps-format deps-fuzz configure build run test bench package test-sanitize fuzz format check-format clean

all: build

deps:
	@scripts/install-deps

# Only what building and running the program needs: no test tools, print server or PDF printer.
deps-run:
	@scripts/install-deps run

# clang-format and clang's fuzzing runtime only for the targets that use them, of the
# versions the release has (scripts/install-deps says which).
deps-format:
	@scripts/install-deps format

deps-fuzz:
	@scripts/install-deps fuzz

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFOOTLOG_TESTS=ON >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

# The program alone (and the print dialog it loads). A build folder made by make run has no
# tests, since GoogleTest may not be installed yet; one that has them keeps them, and make
# test turns them on again.
run: deps-run
	@[ -f $(BUILD)/CMakeCache.txt ] || cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFOOTLOG_TESTS=OFF >/dev/null
	@cmake --build $(BUILD) -j$(JOBS) --target footlog
	$(BUILD)/footlog $(FILE)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

bench: build
	$(BUILD)/bench/footlog_bench
	$(BUILD)/bench/startup/startup_bench
	$(BUILD)/bench/health_export/health_export_bench

# footlog_<version>_amd64.deb and its debugging symbols, footlog-dbgsym_<version>_amd64.deb,
# in this folder, built by dpkg-buildpackage from debian/ in a folder of its own.
package: deps
	@scripts/build-package $(PACKAGE_BUILD) $(JOBS)
	@rm -f footlog_*.deb footlog-dbgsym_*.deb
	@cp $(PACKAGE_BUILD)/footlog_*.deb $(PACKAGE_BUILD)/footlog-dbgsym_*.deb .
	@ls footlog_*.deb footlog-dbgsym_*.deb

# The whole suite again, built with AddressSanitizer and UBSan in a folder of its own. Any
# report fails the test that made it, and a block left behind is reported as a leak; the
# suppressions name only one-off allocations of the libraries under Qt.
SANITIZE_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFOOTLOG_SANITIZE=ON >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j$(JOBS)
	cd $(SANITIZE_BUILD) && $(SANITIZE_ENV) QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

# Every fuzz target (fuzz/targets/*.cpp), built with clang and libFuzzer under both
# sanitizers, run FUZZ_SECONDS each.
fuzz: deps-fuzz
	@cmake -S fuzz -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(FUZZ_BUILD) -j$(JOBS)
	fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS)

# Every C++ file git knows, in the style of .clang-format. Debian 12's clang-format 14, named
# by its version, where the release has it: another version lays some lines out differently,
# so on Debian 13 (which has no clang-format 14) the check follows its own clang-format.
CLANG_FORMAT ?= $(shell scripts/install-deps --clang-format)
format: deps-format
	git ls-files -z '*.cpp' '*.h' | xargs -0 $(CLANG_FORMAT) -i

check-format: deps-format
	git ls-files -z '*.cpp' '*.h' | xargs -0 $(CLANG_FORMAT) --dry-run -Werror

clean:
	rm -rf $(BUILD) $(PACKAGE_BUILD) build-reproducible-1 build-reproducible-2 $(SANITIZE_BUILD) $(FUZZ_BUILD)
