#include "app/scene/circular_quene.h"

// The scene history holds member names; building it once here keeps it out of every includer.
template class CircularQuene<std::string>;
