#include "app/ui/ChildWindow.h"
