# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
TEST_BUILD := build/test
RUN_BUILD := build/release
TSAN_BUILD := build/tsan
# The loaders, the feeders, the queue manager, the application core and the screen segments
# (whose image sets are read from many threads), with every folder they stand on (the frames
# among them: segments include the frames' headers and link their library), built once
# more under the thread sanitizer. The image data pipeline's program
# registers only its concurrency tests (those named Concurrent...); the programs of the
# interface folders (ui, workspace, views, browser) hold only the sources whose tests start or drive
# threads (cmake's qv_thread_test_sources); the others all of theirs but the few that start the
# viewer, which this build does not hold.
TSAN_FOLDERS := platform/base;platform/threads;platform/gdi;platform/gdiplus;platform/window;platform/display;platform/resources;platform/registry;platform/crypto;platform/imaging;platform/ipc;platform/access;platform/media;platform/shell;platform/controls;platform/mfc;platform/print;platform/gl;platform/html;core/events;core/threads;core/diagnostics;core/dicomtext;core/geometry;core/crypto;core/records;core/security;settings;dicom;imagedata;objectmodel;localstudies;studies;app;ui;frames;workspace;views;measurements;presentation;thumbnails;browser;mpr;viewer
TSAN_TESTS := test_imagedata test_localstudies test_studies test_app test_app_memory_reserve test_ui test_workspace test_views test_measurements test_presentation test_thumbnails test_browser test_mpr

# The compiler cache (its settings for this tree are in cmake/Toolchain.cmake) holds the
# sanitizer, thread-sanitizer and optimised builds together.
export CCACHE_DIR ?= $(HOME)/.cache/ccache
export CCACHE_MAXSIZE ?= 20G

.PHONY: deps test run configure-test build-test check-test configure-tsan build-tsan check-tsan \
        build-run lint clean

deps:
	@tools/install-deps

# `make test` runs its phases in this order; tools/ci-timing times each of them.
configure-test: deps
	@cmake -S . -B $(TEST_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE=ON -DQV_FOLDERS= >/dev/null

build-test: configure-test
	@cmake --build $(TEST_BUILD) -j $(JOBS)

configure-tsan: deps
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQV_SANITIZE_THREAD=ON -DQV_BUILD_BENCHMARKS=OFF "-DQV_FOLDERS=$(TSAN_FOLDERS)" >/dev/null

build-tsan: configure-tsan
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TESTS)

check-test: build-test
	@cd $(TEST_BUILD) && ctest --output-on-failure --timeout 600 -j $(JOBS)

# The two-program filing test runs two writer processes for minutes under the sanitizer without
# a thread of its own to watch: the address-sanitizer pass runs it.
check-tsan: build-tsan
	@cd $(TSAN_BUILD) && TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" ctest --output-on-failure --timeout 600 -j $(JOBS) -L '^(imagedata|localstudies|studies|app|ui|workspace|views|measurements|presentation|thumbnails|browser|mpr)$$' -E '^StudySizes\.TwoPrograms'

test: build-test build-tsan check-test check-tsan

build-run: deps
	@cmake -S . -B $(RUN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCHMARKS=ON -DQV_FOLDERS= >/dev/null
	@cmake --build $(RUN_BUILD) -j $(JOBS)

run: build-run
	@$(RUN_BUILD)/viewer/QuenryVada

# clang-tidy on the C++ files changed since BASE (default: the merge base of HEAD and main), with
# the compile commands of the test build. Not part of `make test`: CI's time stays for the tests.
BASE ?=
lint: configure-test
	@tools/install-deps --lint
	@tools/lint --build $(TEST_BUILD) --jobs $(JOBS) $(if $(BASE),--base $(BASE))

clean:
	rm -rf build
