# The commands of the README: `make run [FILE=path.flg]`, `make test`, `make bench` and
# `make package`.
BUILD ?= build
PACKAGE_BUILD ?= build-package
FILE ?= $(CURDIR)/examples/sample.flg
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test bench package clean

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

# footlog_<version>_amd64.deb in this folder, built in a folder of its own for /usr.
package: deps
	@scripts/build-package $(PACKAGE_BUILD) $(JOBS)
	@rm -f footlog_*.deb
	@cp $(PACKAGE_BUILD)/footlog_*.deb .
	@ls footlog_*.deb

clean:
	rm -rf $(BUILD) $(PACKAGE_BUILD) $(PACKAGE_BUILD)-again
