# The two commands of the README: `make run [FILE=path.flg]` and `make test`.
BUILD ?= build
FILE ?= $(CURDIR)/examples/sample.flg
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/footlog $(FILE)

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

bench: build
	$(BUILD)/bench/footlog_bench
	$(BUILD)/bench/startup/startup_bench

clean:
	rm -rf $(BUILD)
