/*
 * Sets Qt's logging filter for the debug level of the prismora categories only; each call replaces
 * the rules set by the previous one.
 */
#include "logoptions.h"

#include <QLoggingCategory>

namespace LogOptions {

bool apply(const QStringList& arguments)
{
    const bool verbose = arguments.contains(QStringLiteral("--verbose"));
    QLoggingCategory::setFilterRules(verbose ? QStringLiteral("prismora.*.debug=true")
                                             : QStringLiteral("prismora.*.debug=false"));
    return verbose;
}

} // namespace LogOptions
