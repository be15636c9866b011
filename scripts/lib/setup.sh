# Shared set-up of scripts/play and scripts/test: installs the Debian packages the build, the game
# and the tests need, when any is missing. Safe to run again; asks no questions.

VEXLO_PACKAGES=(
  # toolchain
  g++ make cmake ninja-build pkg-config clang libclang-rt-14-dev
  # libraries
  libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-mixer-dev libepoxy-dev libglm-dev libfreetype-dev libstb-dev
  libbz2-dev libssl-dev nlohmann-json3-dev libsqlite3-dev libsimdjson-dev libtweeny-dev
  libqrcodegencpp-dev libzxing-dev
  # the game's community client: HTTP(S), and desktop notifications loaded when the game starts
  libcurl4-openssl-dev libnotify4
  # the community server (Boost.Asio and Beast are header-only)
  libboost-dev
  # community server on several nodes: PostgreSQL, its client libraries, the server for the tests
  postgresql-15 libpqxx-dev libpq-dev
  # fonts the game draws its texts with
  fonts-dejavu-core fonts-vlgothic
  # headless window tests: X server, software OpenGL
  xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0 libgles2
  # tools the interoperability tests compare against
  bzip2 openssl coreutils python3 zbar-tools
  # real clients of the community server in its tests
  curl wrk
)

vexlo_missing_packages() {
  local package
  for package in "${VEXLO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      printf '%s\n' "$package"
  done
}

vexlo_install_packages() {
  local missing
  mapfile -t missing < <(vexlo_missing_packages)
  if [ "${#missing[@]}" -eq 0 ]; then
    return 0
  fi
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

vexlo_jobs() {
  nproc 2>/dev/null || echo 2
}
