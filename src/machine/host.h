// The one interface between the emulated PC and whatever shows it: a real
// window, the scripted headless runner, or a parent program's screen.
// Nothing above machine/ talks to a host directly.
#pragma once

#include <cstdint>
#include <string>

struct Machine;

class Host {
public:
    virtual ~Host() = default;

    // Moves input that has arrived (keys, pointer, buttons) into the
    // machine's keyboard and mouse. Never waits. The mouse goes to where the
    // viewer's pointer is, in mode pixels; while m.mouse.readsMotion is set
    // it moves instead by as much as the viewer's pointer moved, from where
    // the program last put it, and stays on the screen (see
    // MouseReadsMotion).
    virtual void Poll(Machine& m) = 0;

    // A poll found no input. Presents the screen if it changed (at most
    // about 60 times a second) and, when polls keep finding nothing, waits
    // for the next host event instead of spinning; the headless host lets
    // 1 ms of virtual time pass instead. A poll that comes after a Delay,
    // with no idle poll between, is a step of a timed loop (autoscroll
    // polls between its short delays): it never waits and lets no time pass,
    // so that the loop's time is the sum of its delays.
    virtual void Idle(Machine& m) = 0;

    // Lets `ms` milliseconds pass while the screen stays presented and input
    // keeps arriving in the machine's queues. A series of delays keeps its
    // time: a delay that begins soon after the one before ends `ms` after
    // that one's end, so that neither a late wake nor a moment of drawing
    // between them adds up over the series.
    virtual void Delay(Machine& m, uint32_t ms) = 0;

    // Milliseconds since the host started; virtual time when headless.
    virtual uint64_t NowMs() const = 0;

    // Starts a square wave of `hz` hertz on the speaker; 0 silences it.
    virtual void Tone(uint32_t hz) = 0;

    // Shows the current screen now if it changed since the last present.
    virtual void Present(Machine& m) = 0;

    // Long work has gone on for a while without polling. Presents the screen
    // if due and takes in what must not wait (the close button; input is
    // moved into the machine's queues in order, never dropped). Never waits
    // and lets no virtual time pass. The program may be ended from here
    // through MachineRequestClose or MachineAbandon.
    virtual void Breathe(Machine& m) = 0;

    // The program waits for a program it started to end. Presents the
    // screen if due and takes in the close button, like Breathe, but the
    // wait is not long work: it never counts against a limit on work without
    // polling. Never waits; lets no virtual time pass, so a child costs a
    // headless run no time at all.
    virtual void AwaitChild(Machine& m) { Breathe(m); }

    // The presentation being played ("DEMO.CFG", or a screen file shown
    // alone), for the window's title and the names of screenshots. Hosts
    // that show no title ignore it.
    virtual void NamePresentation(const std::string& name) { (void)name; }
};
