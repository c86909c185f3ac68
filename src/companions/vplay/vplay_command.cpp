/*
 * Sorts the words in one pass, so switches count before and after the file name alike.
 */
#include "companions/vplay/vplay_command.h"

#include <strings.h>

namespace {

bool IsSwitch(const std::string& word) {
    return word.size() >= 2 && word[0] == '/' && word.find_first_of("/.", 1) == std::string::npos;
}

}  // namespace

VplayCommand ParseVplayCommand(const std::vector<std::string>& words) {
    VplayCommand command;
    for (const std::string& word : words) {
        if (word == "--help") {
            command.help = true;
        } else if (IsSwitch(word)) {
            if (strcasecmp(word.c_str(), "/q") == 0) command.quiet = true;
        } else if (command.file.empty()) {
            // An empty word leaves the name empty, so the next plain word can still set it.
            command.file = word;
        }
    }
    return command;
}
