#pragma once
#include <string>
#include <vector>

#include "platform/core/ComponentDecl.h"
#include "platform/core/SingleInstance.h"

namespace fv {

// The device back key runs the handler on top of a process-wide stack, so the
// scene and its open pop-up decide what Back means at each moment.
class EscapeButtonManager : public SingleInstance<EscapeButtonManager, InstancePolicy::FirstStays> {
public:
    static inline std::vector<std::string> EscapeButonFunctionStack;
    static void ResetStatics();
    bool bDisableEsc = false;

    // Pushes functionName, or functionName*functionParam when a param is given.
    static void AddEscapeButonFunction(const std::string& functionName,
                                       const std::string& functionParam = "");

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    static void Describe(ComponentInfo<EscapeButtonManager>& info);

private:
    void SceneLoaded(const std::string& scene);
    bool pressPromotionClose();
    Routine DisableEsc();
};

}  // namespace fv
