// TEMPORARY: placeholders so that everything links while the drawing side of the layer
// is being written. Each function moves out of this file when it is implemented.
#include "platform/layer.h"

