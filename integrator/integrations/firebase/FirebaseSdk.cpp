/*
 * Gives each dependency status a fixed text, which the adapter puts into its error message.
 */
#include "integrator/integrations/firebase/FirebaseSdk.h"

namespace Orvina::Integrator {

std::string_view ToString(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid:
            return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
        case DependencyStatus::UnavailablePermission:
            return "UnavailablePermission";
        case DependencyStatus::UnavailableUpdating:
            return "UnavailableUpdating";
        // Leaves the switch to share the final return, so a value outside the enumerators also
        // gets a text. Without a default label, compilers can warn about a newly added status.
        case DependencyStatus::UnavailableOther:
            break;
    }
    return "UnavailableOther";
}

}  // namespace Orvina::Integrator
