/*
 * Builds the shared rule list on first use, so static rules can register in any order.
 */
#include "devtools/Plan/PlanRules.h"

#include "engine/core/GameObject.h"

namespace Tools::Plan {

std::vector<PlanRuleEntry>& PlanRules::All() {
    static std::vector<PlanRuleEntry> rules;
    return rules;
}

}  // namespace Tools::Plan
