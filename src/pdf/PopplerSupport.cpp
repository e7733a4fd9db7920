#include "PopplerSupport.h"

#include <mutex>

namespace PopplerSupport {

void prepare()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
        // Poppler sets up its global parameters whenever a document opens while none is
        // open, and drops them with the last one: one tiny document kept for the run
        // spares every later file that setup. Never freed, so that it outlives nothing
        // poppler needs at exit.
        static const Poppler::Document* const keptOpen =
            Poppler::Document::loadFromData(
                QByteArrayLiteral("%PDF-1.0\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
                                  "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
                                  "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 3 3]>>endobj\n"
                                  "trailer<</Root 1 0 R>>\n%%EOF\n"))
                .release();
        (void)keptOpen;
    });
}

}  // namespace PopplerSupport
