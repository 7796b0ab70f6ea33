# Set-up, build, run and test in one place. See README.md.
comma := ,
# make test SANITIZE=address,undefined: everything built with those sanitizers, in its own folder.
ifdef SANITIZE
BUILD_DIR ?= build-$(subst $(comma),-,$(SANITIZE))
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=$(SANITIZE)
endif
# make test WERROR=1 (CI): warnings are errors, in its own folder.
ifdef WERROR
BUILD_DIR ?= build-werror
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRTELO_WERROR=ON
endif
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps build run test bench bench-grande package install format format-check clean

all: build

deps:
	@scripts/install-deps.sh

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build: deps $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/mirtelo

# Network tests need a Firebird server on 127.0.0.1; it is started for the run and stopped after.
test: build
	@scripts/fbserver.sh start $(CURDIR)/$(BUILD_DIR)/fbserver
	@status=0; \
	MIRTELO_FB_SERVER_CONFIG=$(CURDIR)/$(BUILD_DIR)/fbserver/servidor.env \
	QT_QPA_PLATFORM=offscreen \
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS) || status=$$?; \
	scripts/fbserver.sh stop $(CURDIR)/$(BUILD_DIR)/fbserver; \
	exit $$status

bench: build
	cmake --build $(BUILD_DIR) --target benchmarks
	@scripts/run-bench.sh $(BUILD_DIR)

# The monthly balance on 10,000,000 generated ledger rows (the generator takes a long while).
bench-grande: build
	cmake --build $(BUILD_DIR) --target bench_balancete
	MIRTELO_BENCH_MOVIMENTOS=10000000 QT_QPA_PLATFORM=offscreen \
	    $(BUILD_DIR)/bench/bench_balancete --benchmark_filter=BM_BalanceteCompleto

# A Debian package (build/mirtelo_<version>_<arch>.deb); install it with apt install ./<file>.
package: build
	cmake --build $(BUILD_DIR) --target package

# Installs under PREFIX (default /usr/local); DESTDIR works as usual.
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# Formats every source file with .clang-format; format-check only reports (CI runs it).
format:
	@scripts/formatar.sh
format-check:
	@scripts/formatar.sh --verificar

clean:
	rm -rf $(BUILD_DIR)
