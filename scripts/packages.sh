# The Debian packages that build and run antpath.
BUILD_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-qpa-plugins libjpeg62-turbo-dev libgif-dev
  fonts-dejavu-core fonts-dejavu-extra libyaml-cpp-dev qt6-translations-l10n)
TEST_PACKAGES=(libgtest-dev xvfb xauth xdotool x11-utils imagemagick python3 libgeos-dev parallel
  dpkg-dev desktop-file-utils man-db
  openbox slurm-wlm munge locales)
FUZZ_PACKAGES=(clang libclang-rt-14-dev)  # clang alone lacks libFuzzer's runtime
BENCH_PACKAGES=(libbenchmark-dev)
PEER_BENCH_PACKAGES=(libompl-dev)  # bench/planner_bench only; ./run.sh and ./test.sh never install it
