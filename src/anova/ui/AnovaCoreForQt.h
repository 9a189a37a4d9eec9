#pragma once

// The analysis state names its option slots `slots`, a word Qt's headers define away as a
// keyword. Windows include the analysis-of-variance core through this header, first among the
// core's headers, so that the state is declared with the macro out of the way.
#pragma push_macro("slots")
#undef slots
#include "anova/AnalysisState.h"
#include "anova/AnovaDriver.h"
#include "anova/ModelLanguage.h"
#include "anova/OptionChecks.h"
#include "anova/Transformation.h"
#pragma pop_macro("slots")
