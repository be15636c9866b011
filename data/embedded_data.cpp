// Anchor of the embedded-data library; each data file adds its own generated source.
#include "data/embedded.hpp"
