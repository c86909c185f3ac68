// The player's side of the channel to a companion (attach_channel.h): made
// for every program the player starts, and used by the ones that attach.
#pragma once

#include <sys/types.h>

#include <string>

#include "machine/attach_channel.h"

class AttachOffer {
public:
    // Listens on a fresh channel. When none can be made, the program is
    // started without one and runs on its own.
    AttachOffer();
    ~AttachOffer();
    AttachOffer(const AttachOffer&) = delete;
    AttachOffer& operator=(const AttachOffer&) = delete;

    // The environment entry that names the channel to the program
    // ("KALDER_ATTACH=name"), or "" when there is none.
    const std::string& Variable() const { return variable_; }

    // One turn of the wait for the started program `child`, whose end makes
    // `pidFd` readable (-1: none; the turn is then short). Waits up to `ms`
    // for the program's requests and carries one out with the player's
    // host. A turn without a request lets the host breathe: as for long
    // work while a companion is attached (its time is the program's time),
    // as for a wait otherwise (AwaitChild). May end the player
    // (ProgramEnd); the companion has been told first. True when the
    // companion asked for input or waited (a poll, an idle poll or a delay):
    // a program that does so is being played, not hung.
    bool AwaitChild(pid_t child, int pidFd, int ms);

    // After the program ended: the screen it left becomes the player's
    // (when it attached), and a tone it left on is silenced.
    void TakeScreenBack();

private:
    void Accept(pid_t child);
    bool MakeSegment();
    bool SendHello();
    // Carries out one waiting request; false when none was there (or the
    // companion is gone). `asked` tells whether it was a poll or a wait.
    bool ServeOne(bool& asked);
    void Drop();

    std::string name_;
    int listening_ = -1;
    int connection_ = -1;
    int segmentFd_ = -1;
    AttachSegment segment_;
    bool attached_ = false;  // a companion took the screen at some point
    bool readsMotion_ = false;  // the player's own mouse reading, given back at the end
    std::string variable_;   // "KALDER_ATTACH=name"
};
