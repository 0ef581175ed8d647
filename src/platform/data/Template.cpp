/*
 * Names a template reference; an unset one yields a shared empty string.
 */
#include "platform/data/Template.hpp"

#include "platform/data/TemplateData.hpp"

namespace platform {

const std::string& Template::name() const {
    static const std::string none;
    return data_ ? data_->name : none;
}

}  // namespace platform
