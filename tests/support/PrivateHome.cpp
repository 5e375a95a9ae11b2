// Every test program keeps the game's settings, scores and caches in folders
// of its own, made before main() runs and removed when the program ends,
// whatever its environment says: a test started by hand, outside ctest, never
// reaches the player's real files.  Linked into every test program as an
// object, so nothing has to call it.
//
// HOME points into the private folder too, so nothing a library keeps under
// the home folder (font caches, shader caches) lands in the real one.  The
// folders are set with setenv before any Qt or SQLite call can read them.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

class PrivateHome {
public:
    PrivateHome()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/gloamreach-test-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            // Without a private home a test could write into the player's:
            // better not to run at all.
            std::perror("cannot make a private home for the test");
            std::_Exit(2);
        }
        m_root = pattern;
        const std::filesystem::path root(m_root);
        for (const auto& [variable, folder] :
             {std::pair{"HOME", "home"}, std::pair{"XDG_CONFIG_HOME", "config"},
              std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CACHE_HOME", "cache"},
              std::pair{"XDG_STATE_HOME", "state"}}) {
            std::error_code error;
            std::filesystem::create_directories(root / folder, error);
            setenv(variable, (root / folder).c_str(), 1);
        }
    }

    ~PrivateHome()
    {
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }

    PrivateHome(const PrivateHome&) = delete;
    PrivateHome& operator=(const PrivateHome&) = delete;

private:
    std::string m_root;
};

const PrivateHome home;

} // namespace
