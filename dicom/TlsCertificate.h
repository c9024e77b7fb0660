#pragma once
// The client certificate of a TLS connection as the settings hold it: the JSON document with
// the members "cert", "chain" and "pkey". The network layer loads it into its TLS context; the
// studies sources only hold and share it. The document holds a private key, so it is wiped
// when the last reference goes.
#include "core/events/counted_base.h"

#include <string>

namespace tls {

class Certificate : public counted_base<Certificate> {
public:
    explicit Certificate(std::string json) : m_json(std::move(json)) {}
    ~Certificate() override;

    const std::string& GetJson() const { return m_json; }

private:
    std::string m_json;
};

}
