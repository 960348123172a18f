# make play: build and start the game (on machines without a display, the autoplay plays level 0)
# make test: build and run every test
# make bench: build and run the benchmarks
JOBS ?= $(shell nproc)

.PHONY: all deps configure build play test sanitize bench clean

all: build

deps:
	@tools/install-deps.sh

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

play: build
	@tools/play.sh

test: build
	@ctest --preset default -j $(JOBS)

sanitize: deps
	@cmake --preset sanitize >/dev/null
	@cmake --build --preset sanitize -j $(JOBS)
	@ctest --preset sanitize -j $(JOBS)

bench: build
	@tools/run-bench.sh

clean:
	rm -rf build
