#pragma once
#include <memory>

namespace zolib {

// A numeric vector of fixed size.
class Vector {
public:
    Vector(int size, double value);
    Vector(const Vector& other);
    Vector& operator=(const Vector&) = delete;
    ~Vector();

    int GetSize() const { return m_size; }
    // No range check.
    double& At(int i) { return m_values[i]; }
    double At(int i) const { return m_values[i]; }
    const double* Data() const { return m_values.get(); }
    double* Data() { return m_values.get(); }

    // Copies other's elements; equal sizes assumed.
    Vector& Assign(const Vector& other);

    // Sum over the size of b.
    static double Dot(const Vector& a, const Vector& b);
    // A vector of a's size.
    static Vector Difference(const Vector& a, const Vector& b);

private:
    std::unique_ptr<double[]> m_values;
    int m_size;
};

}
