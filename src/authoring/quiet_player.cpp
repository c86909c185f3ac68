#include "authoring/quiet_player.h"

#include "engine/engine_state.h"
#include "machine/machine.h"
#include "services/init.h"
#include "services/state.h"
#include "services/video_mode.h"
#include "shell/shell_state.h"

void StartQuietPlayer(QuietHost& host) {
    MachineAttachHost(&host);
    MachineOptions options;
    // The programs a presentation names are looked for, never run.
    options.startPrograms = false;
    ShellReset(options);
    Engine().FontName = "DEFAULT";
    Display().BarTextColor = 0;
    Display().BarColor = 15;
    InitServices();
    // The player's first mode: EGA colour, else CGA, else Hercules.
    if (!SetVideoMode(16) && !SetVideoMode(6)) SetVideoMode(11);
}
