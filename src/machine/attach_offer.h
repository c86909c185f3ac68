// The player's side of the channel to a companion (attach_channel.h): made
// for every program the player starts, and used by the ones that attach.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "machine/attach_channel.h"

class AttachOffer {
public:
    // Listens on a fresh channel. When none can be made, the program is
    // started without one and runs on its own.
    AttachOffer();
    ~AttachOffer();
    AttachOffer(const AttachOffer&) = delete;
    AttachOffer& operator=(const AttachOffer&) = delete;

    // The environment to start the program with: the player's own, with
    // the channel named in it (and any name the player inherited removed).
    char* const* Environment();

    // One turn of the wait for the started program `child`, whose end makes
    // `pidFd` readable (-1: none; the turn is then short). Waits up to `ms`
    // for the program's requests and carries one out with the player's
    // host. A turn without a request lets the host breathe: as for long
    // work while a companion is attached (its time is the program's time),
    // as for a wait otherwise (AwaitChild). May end the player
    // (ProgramEnd); the companion has been told first.
    void AwaitChild(pid_t child, int pidFd, int ms);

    // After the program ended: the screen it left becomes the player's
    // (when it attached), and a tone it left on is silenced.
    void TakeScreenBack();

private:
    void Accept(pid_t child);
    bool MakeSegment();
    bool SendHello();
    bool ServeOne();
    void Drop();

    std::string name_;
    int listening_ = -1;
    int connection_ = -1;
    int segmentFd_ = -1;
    AttachSegment segment_;
    bool attached_ = false;  // a companion took the screen at some point
    std::string variable_;   // "KALDER_ATTACH=name"
    std::vector<char*> environment_;
};
