/*
 * Sorts label tags by exact comparison, so "Line" with a capital matches neither test.
 */
#include "model/DesignObjects.h"

namespace quillet {

bool isLineTag(const QString &tag)
{
    return tag == u"line" || tag == u"hline" || tag == u"vline";
}

bool isShapeTag(const QString &tag)
{
    return tag == u"square" || tag == u"circle";
}

} // namespace quillet
