/*
 * Defines the logging categories, whose dotted names share the prefix "prismora" so that one
 * filter rule can cover them together.
 */
#include "logcategories.h"

Q_LOGGING_CATEGORY(lcSettings, "prismora.settings")
Q_LOGGING_CATEGORY(lcPlus, "prismora.plus")
Q_LOGGING_CATEGORY(lcTernal, "prismora.ternal")
Q_LOGGING_CATEGORY(lcFirstGen, "prismora.firstgen")
Q_LOGGING_CATEGORY(lcEffects, "prismora.effects")
Q_LOGGING_CATEGORY(lcApp, "prismora.app")
Q_LOGGING_CATEGORY(lcPeripherals, "prismora.peripherals")
Q_LOGGING_CATEGORY(lcViews, "prismora.views")
Q_LOGGING_CATEGORY(lcPlusViews, "prismora.plusviews")
