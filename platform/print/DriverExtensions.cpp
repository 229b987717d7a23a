/*
 * Keeps one factory per printer family in a function-local static, so registering and looking up
 * always reach the same object. Registering replaces it, and lookups return null while it is
 * empty.
 */
#include "platform/print/DriverExtensions.h"

namespace {

BjExtensionFactory& BjFactory()
{
    static BjExtensionFactory factory;
    return factory;
}

EpsonConnectionFactory& EpsonFactory()
{
    static EpsonConnectionFactory factory;
    return factory;
}

} // namespace

namespace driver_extensions {

void RegisterBj(BjExtensionFactory factory) { BjFactory() = std::move(factory); }

void RegisterEpson(EpsonConnectionFactory factory) { EpsonFactory() = std::move(factory); }

std::unique_ptr<BjExtension> FindBj(const PrinterDescription& printer)
{
    return BjFactory() ? BjFactory()(printer) : nullptr;
}

std::unique_ptr<EpsonConnection> OpenEpson(const EpsonOpenRequest& request)
{
    return EpsonFactory() ? EpsonFactory()(request) : nullptr;
}

} // namespace driver_extensions
