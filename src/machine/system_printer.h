// The system's default print queue, reached through the print system's own
// commands found along PATH: `lpstat` tells which queue is the default and
// whether it takes jobs, `lp` takes a job on its standard input. Printing
// goes there when no printer destination was given.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The default queue's name; nothing when the print system is not installed,
// not running, or has no default queue. Waits at most a few seconds for the
// answer, calling `breathe` (may be null) about every 20 ms meanwhile.
std::optional<std::string> SystemDefaultQueue(void (*breathe)());

// Whether `queue` takes jobs now: it exists and is not disabled, and `lp`
// is there to hand them over.
bool SystemQueueReady(const std::string& queue, void (*breathe)());

// The argument vector of the command that prints one job on `queue`.
std::vector<std::string> SystemPrintCommand(const std::string& queue);

// Printed bytes (code page 437) as the UTF-8 text a print queue expects:
// control characters (line ends, form feeds) stay as they are, every byte
// from 128 up becomes its character.
std::string PrintableUtf8(std::string_view cp437);
