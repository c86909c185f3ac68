// The attached host: a companion (`puzzle`, `orderform`) started by the
// player draws on the player's screen, reads the player's keyboard and
// mouse and keeps the player's time (machine/attach_channel.h). Every host
// call is carried out by the player, with its window or its headless script.
//
// When the player ends (or dies), the companion ends as if its own window
// had been closed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "machine/attach_channel.h"
#include "machine/host.h"
#include "machine/machine.h"

class AttachedHost : public Host {
public:
    ~AttachedHost() override;

    // The player's adapter kind and mouse, which the companion's machine
    // must have to take over the player's screen.
    void AdoptOptions(MachineOptions& options) const;
    // The player's screen, mouse and time, into the machine just reset.
    void AdoptScreen(Machine& m);

    void Poll(Machine& m) override;
    void Idle(Machine& m) override;
    void Delay(Machine& m, uint32_t ms) override;
    uint64_t NowMs() const override;
    void Tone(uint32_t hz) override;
    void Present(Machine& m) override;
    void Breathe(Machine& m) override;
    void AwaitChild(Machine& m) override;
    // The window keeps the name of the presentation the player plays: the
    // companion plays on it and has none of its own.
    void NamePresentation(const std::string&) override {}

    // True while the player answers.
    bool Connected() const { return socket_ >= 0; }

private:
    friend std::unique_ptr<AttachedHost> AttachToPlayer(std::string& error);
    AttachedHost() = default;
    bool Connect(const std::string& name, std::string& error);
    bool ReceiveHello(std::string& error);
    void Call(Machine& m, AttachCall call, uint32_t value = 0);
    bool Receive(AttachReply& reply);
    // The reply's keys and mouse into the machine; its time only when it
    // was asked for.
    void Apply(Machine& m, const AttachReply& reply, bool withTime);
    void Lose();

    int socket_ = -1;
    AttachSegment segment_;
    AttachSegmentHeader header_;      // as checked when the companion attached
    AttachReply hello_;
    uint64_t nowMs_ = 0;              // the player's time at the last reply
    uint64_t writtenGeneration_ = 0;  // the screen last written to the segment
    bool screenWritten_ = false;
    int mouseX_ = 0, mouseY_ = 0;     // where the player last put the mouse
};

// The host for a program started by the player: connected to the channel
// named in the environment and checked. nullptr with `error` empty when no
// channel is named; nullptr with `error` saying why when the channel fails
// a check (the program then runs on its own). The name is removed from the
// environment either way, so the programs this one starts never see it.
std::unique_ptr<AttachedHost> AttachToPlayer(std::string& error);
