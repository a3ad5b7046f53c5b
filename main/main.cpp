#include "File.h"
#include "platform/Exceptions.h"

#include <cstdio>
#include <filesystem>

// Until the game window exists, this shows that the word supply works: it loads the list that
// lies beside the executable and draws the first three words.
int main()
{
    const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    WordsList words;
    try {
        words.Load((folder / "words.lst").string());
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s.\n", e.what());
        return 1;
    }
    std::printf("%zu words loaded; the first three drawn:", words.List->Count());
    for (int i = 0; i < 3; ++i) {
        std::printf(" %s", words.NextWord().c_str());
    }
    std::printf("\n");
    return 0;
}
