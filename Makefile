# Two commands for a fresh machine: `make play` and `make test`.
BUILD ?= build
ASAN_BUILD ?= build-asan
JOBS ?= $(shell nproc)
# A variable read after its function returned (say by a server thread of a test) is reported every time.
ASAN_TEST_OPTIONS ?= detect_stack_use_after_return=1

.PHONY: deps configure build play test test-asan stress bench feel clean

deps:
	bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS)

# Everything: the game, the test binaries, the feel table and the benchmarks.
build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Only the game's own target is built before it starts: the tests and benchmarks wait for `make test`.
# A window when a display is available; otherwise the headless demo, which writes a screenshot.
play: configure
	cmake --build $(BUILD) -j $(JOBS) --target brackenrush
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		./$(BUILD)/brackenrush; \
	else \
		./$(BUILD)/brackenrush --headless --demo --data-dir "$${XDG_DATA_HOME:-$$HOME/.local/share}/brackenrush"; \
	fi

# check_headers: every header compiles on its own, and game and content reach no library beneath the engine.
test: build
	cmake --build $(BUILD) -j $(JOBS) --target check_headers
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) test-asan

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DBR_SANITIZE=ON $(CMAKE_ARGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=$(ASAN_TEST_OPTIONS):detect_leaks=0 ctest --output-on-failure -j $(JOBS) -E '^E2E'
	# The runs of the executable itself, built with the sanitizers, with its leaks reported too.
	cd $(ASAN_BUILD) && ASAN_OPTIONS=$(ASAN_TEST_OPTIONS):detect_leaks=1 ctest --output-on-failure -j $(JOBS) -R '^E2E'

# The whole suite N times on a loaded machine (N=10 unless given): `make stress N=10 BUILD=build-asan`.
N ?= 10
stress:
	bash scripts/stress-tests.sh $(N) $(BUILD)

bench: build
	bash scripts/install-deps.sh bench
	bash bench/run.sh $(BUILD)

# Every map with every vehicle, headless and seeded: outcome, time, fastest body turn; nitro; continues.
feel: build
	./$(BUILD)/feel

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
