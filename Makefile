# The two commands: `make run` plays the disk on the shipped data/, `make test`
# runs every test. Both install what is missing and build first.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test install clean screenshots web web-serve web-test

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake --preset dev -B $(BUILD) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

configure: $(BUILD)/CMakeCache.txt

build: deps configure
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/velmora

test: build
	ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j$(JOBS)

# The program, its disk, menu entry, icons and AppStream data under PREFIX.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The README's pictures of the five screens, re-made by the capture tool.
screenshots: deps configure
	cmake --build $(BUILD) -j$(JOBS) --target velmora-capture
	tools/capture/make-screenshots $(BUILD)/velmora-capture docs/screens

# The disk as a web page in build-web/site/, built with Debian's emscripten;
# `make web-serve` shows it on http://127.0.0.1:8820/ for a quick look.
WEB_BUILD ?= build-web

web:
	JOBS=$(JOBS) scripts/build-web $(WEB_BUILD)

web-serve: web
	@echo "Serving $(WEB_BUILD)/site on http://127.0.0.1:8820/ (Ctrl+C ends it)"
	python3 -m http.server 8820 --bind 127.0.0.1 --directory $(WEB_BUILD)/site

# The page in a real headless Chromium, against the capture tool's frames.
web-test: web
	tests/web/run-web-test $(WEB_BUILD) $(BUILD)

clean:
	rm -rf $(BUILD) $(WEB_BUILD)/cmake $(WEB_BUILD)/site
