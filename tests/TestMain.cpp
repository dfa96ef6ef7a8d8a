#include "TestMain.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::map<std::string, TestMain::Runner>& Registry() {
    static std::map<std::string, TestMain::Runner> registry;
    return registry;
}

std::string BaseName(const char* path) {
    std::string name(path);
    if (const auto slash = name.find_last_of('/'); slash != std::string::npos)
        name.erase(0, slash + 1);
    if (const auto dot = name.find_last_of('.'); dot != std::string::npos)
        name.erase(dot);
    return name;
}

// Each class in a process of its own, as CTest runs them: no application object or static state
// carries over from one class to the next.
int RunEach(const char* self) {
    int failed = 0;
    for (const auto& [name, run] : Registry()) {
        std::fflush(nullptr);
        const pid_t child = fork();
        if (child == 0) {
            execl("/proc/self/exe", self, name.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        if (child < 0 || waitpid(child, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            std::fprintf(stderr, "%s failed\n", name.c_str());
            ++failed;
        }
    }
    return failed == 0 ? 0 : 1;
}

} // namespace

bool TestMain::Register(const char* sourceFile, Runner run) {
    return Registry().emplace(BaseName(sourceFile), run).second;
}

// `tests_<area> NAME [Qt Test options]` runs the class of tst NAME; without a name, every class.
int main(int argc, char* argv[]) {
    if (argc < 2 || argv[1][0] == '-') {
        if (argc >= 2 && std::strcmp(argv[1], "--list") == 0) {
            for (const auto& entry : Registry())
                std::printf("%s\n", entry.first.c_str());
            return 0;
        }
        if (argc >= 2) {
            std::fprintf(stderr, "usage: %s [--list | NAME [Qt Test options]]\n", argv[0]);
            return 2;
        }
        return RunEach(argv[0]);
    }
    const auto found = Registry().find(argv[1]);
    if (found == Registry().end()) {
        std::fprintf(stderr, "%s: no test named %s (--list names them)\n", argv[0], argv[1]);
        return 2;
    }
    // Qt Test sees the test's name as the program's.
    argv[1] = argv[0];
    return found->second(argc - 1, argv + 1);
}
