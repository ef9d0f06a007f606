// Everything a game may call.
#pragma once
#include "platform/clock.h"
#include "platform/graphics.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/list.h"
#include "platform/object.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/textfile.h"
