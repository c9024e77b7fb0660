#include "core/geometry/Vector.h"

#include <algorithm>

namespace zolib {

Vector::Vector(int size, double value) : m_values(new double[static_cast<std::size_t>(size)]), m_size(size)
{
    std::fill_n(m_values.get(), size, value);
}

Vector::Vector(const Vector& other)
    : m_values(new double[static_cast<std::size_t>(other.m_size)]), m_size(other.m_size)
{
    std::copy_n(other.m_values.get(), m_size, m_values.get());
}

Vector::~Vector() = default;

Vector& Vector::Assign(const Vector& other)
{
    std::copy_n(other.m_values.get(), other.m_size, m_values.get());
    return *this;
}

double Vector::Dot(const Vector& a, const Vector& b)
{
    double sum = 0.0;
    for (int i = 0; i < b.m_size; ++i)
        sum += a.m_values[i] * b.m_values[i];
    return sum;
}

Vector Vector::Difference(const Vector& a, const Vector& b)
{
    Vector result(a.m_size, 0.0);
    for (int i = 0; i < a.m_size; ++i)
        result.m_values[i] = a.m_values[i] - b.m_values[i];
    return result;
}

}
