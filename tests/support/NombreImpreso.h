#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace rally_test {

// Names a parameterised case after its printed value (its PrintTo), so a failure names the
// scene, the car or the amount instead of an index: a minus sign reads "menos", a decimal point
// "p", and every other character outside letters and digits becomes one '_'.
struct NombreImpreso {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& info) const {
        return Limpio(::testing::PrintToString(info.param));
    }

    static std::string Limpio(const std::string& impreso) {
        std::string nombre;
        for (const char c : impreso) {
            if (std::isalnum(static_cast<unsigned char>(c))) {
                nombre += c;
            } else if (c == '-') {
                nombre += "menos_";
            } else if (c == '.') {
                nombre += 'p';
            } else if (!nombre.empty() && nombre.back() != '_') {
                nombre += '_';
            }
        }
        while (!nombre.empty() && nombre.back() == '_') {
            nombre.pop_back();
        }
        return nombre;
    }
};

}  // namespace rally_test
