# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
TEST_BUILD := build/test
RUN_BUILD := build/release

# Precompiled headers and ccache get along only with these relaxed checks.
export CCACHE_SLOPPINESS := pch_defines,time_macros,include_file_mtime,include_file_ctime
export CCACHE_DIR ?= $(HOME)/.cache/ccache

.PHONY: deps test run build-test build-run clean

deps:
	@tools/install-deps

build-test: deps
	@cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_FOLDERS= >/dev/null
	@cmake --build $(TEST_BUILD) -j $(JOBS)

test: build-test
	@cd $(TEST_BUILD) && ctest --output-on-failure --timeout 600 -j $(JOBS)

build-run: deps
	@cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCHMARKS=ON -DQV_FOLDERS= >/dev/null
	@cmake --build $(RUN_BUILD) -j $(JOBS)

run: build-run
	@$(RUN_BUILD)/app/QuenryVada

clean:
	rm -rf build
