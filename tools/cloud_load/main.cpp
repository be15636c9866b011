// vexlo-cloud-load: puts a vexlo-cloud node under watches, mark writes and ordered reads over
// loopback and prints what it measured on one line.
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "load_options.hpp"
#include "load_run.hpp"

namespace {

// Ten thousand watches are ten thousand sockets: take every descriptor the hard limit allows.
void RaiseDescriptorLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
        limit.rlim_cur = limit.rlim_max;
        ::setrlimit(RLIMIT_NOFILE, &limit);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<vexlo::cloudload::LoadOptions> options =
        vexlo::cloudload::ParseLoadOptions(argc, argv, error);
    if (!options) {
        std::fprintf(stderr,
                     "vexlo-cloud-load: %s\nusage: vexlo-cloud-load --url http://127.0.0.1:PORT "
                     "--pid SERVER_PID [--watches N] [--writers N] [--readers N] [--seconds S]\n",
                     error.c_str());
        return 2;
    }
    RaiseDescriptorLimit();
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur < static_cast<rlim_t>(options->watches + options->writers + options->readers + 256)) {
        std::fprintf(stderr, "vexlo-cloud-load: %d watches need more open files than the limit of %llu\n",
                     options->watches, static_cast<unsigned long long>(limit.rlim_cur));
        return 2;
    }
    std::optional<vexlo::cloudload::LoadFigures> figures = vexlo::cloudload::RunLoad(*options, error);
    if (!figures) {
        std::fprintf(stderr, "vexlo-cloud-load: %s\n", error.c_str());
        return 1;
    }
    std::printf("%s\n", vexlo::cloudload::FormatFigures(*figures).c_str());
    return 0;
}
