#include "ui/main/main_panel.h"

// The panels' defaults are all in the header; this file gives the class its
// meta-object.
