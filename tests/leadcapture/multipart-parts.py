# Reads a multipart/form-data body as a mail parser does and prints one line per part: its field
# name, file name, content type, length and the start of its SHA-256.
import email
import email.policy
import hashlib
import sys

content_type, path = sys.argv[1], sys.argv[2]
with open(path, "rb") as body:
    data = body.read()
message = email.message_from_bytes(
    b"MIME-Version: 1.0\r\nContent-Type: " + content_type.encode() + b"\r\n\r\n" + data, policy=email.policy.HTTP)
if not message.is_multipart() or message.defects:
    print("not multipart", message.defects)
    sys.exit(1)
for part in message.iter_parts():
    payload = part.get_payload(decode=True)
    print(part.get_param("name", header="content-disposition"), part.get_filename(), part.get_content_type(),
          len(payload), hashlib.sha256(payload).hexdigest()[:16])
