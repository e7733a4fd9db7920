#include "PopplerSupport.h"

#include <mutex>

namespace PopplerSupport {

void silence()
{
    static std::once_flag once;
    std::call_once(once, [] { Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant()); });
}

}  // namespace PopplerSupport
