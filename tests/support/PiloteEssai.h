#pragma once
// The dialogue pilot for tests: anything left unchecked when it goes away (a
// question nobody answered, a window nobody expected, an answer never used)
// fails the test.
#include "ui/PiloteDialogues.h"

#include <gtest/gtest.h>

class PiloteEssai : public PiloteDialogues {
public:
    ~PiloteEssai() override {
        for (const auto& probleme : Verifier()) ADD_FAILURE() << "PiloteDialogues : " << probleme;
    }
};
