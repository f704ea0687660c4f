# The two commands of the README: `make run` and `make test`. JOBS=N sets the build's job
# count (default: every processor).
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
DEBUG_DIR := build/debug

.PHONY: run test bench deps game release debug fuzz format format-json clean kill-test screenshots window-check

deps:
	@bash tools/install-deps.sh

release: deps
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DGRAVLEN_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS)

# The game alone: running it needs neither tests nor benchmarks.
game: deps
	@cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release -DGRAVLEN_TESTS=OFF >/dev/null
	@cmake --build $(RELEASE_DIR) -j $(JOBS) --target gravlen

debug: deps
	@cmake -S . -B $(DEBUG_DIR) -DCMAKE_BUILD_TYPE=Debug -DGRAVLEN_SANITIZE=ON -DGRAVLEN_BENCH=OFF >/dev/null
	@cmake --build $(DEBUG_DIR) -j $(JOBS)

run: game
	@$(RELEASE_DIR)/game/gravlen

test: debug
	@cd $(DEBUG_DIR) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

# The playthrough killed at 20 random moments (make test runs a few).
kill-test: debug
	@cd $(DEBUG_DIR) && GRAVLEN_KILL_ROUNDS=20 tests/playthrough_tests --gtest_filter='KillTest.*'

# The window build under a virtual display, played by mouse to the garage and quit there.
window-check: game
	@bash tools/window-check.sh $(RELEASE_DIR)/game/gravlen

# Pictures of every screen into docs/screenshots (tools/screenshots/shots.json lists them).
screenshots: release
	@$(RELEASE_DIR)/tools/screenshots

bench: release
	@for b in $(RELEASE_DIR)/bench/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done

# The JSON reader's fuzzer (clang's libFuzzer); FUZZ_SECONDS defaults to 600.
fuzz: deps
	@bash tools/fuzz/run.sh $(FUZZ_SECONDS)

format:
	@find platform engine metrics_client integrator sdk game tests bench tools \
		-name '*.h' -o -name '*.cpp' | xargs clang-format -i

# Rewrites every JSON file under assets/ into the canonical layout (tools/jsonfmt).
format-json: deps
	@cmake -S . -B $(DEBUG_DIR) -DCMAKE_BUILD_TYPE=Debug -DGRAVLEN_SANITIZE=ON -DGRAVLEN_BENCH=OFF >/dev/null
	@cmake --build $(DEBUG_DIR) --target jsonfmt -j $(JOBS)
	@$(DEBUG_DIR)/tools/jsonfmt assets

clean:
	rm -rf build
