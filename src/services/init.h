// Start-up of the display and input layer.
#pragma once

// Start-up defaults of this layer; called once before any mode is set.
void InitServices();
